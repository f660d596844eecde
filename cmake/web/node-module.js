// Under node the game reads the real environment (HOME, XDG_DATA_HOME ...),
// so its default data directory is the desktop build's.
Module.preRun = (Module.preRun || []).concat(function () {
  Object.assign(ENV, process.env);
});
