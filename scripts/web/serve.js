// Serves a folder over HTTP: the browser build (scripts/web.sh) and its tests.
// Usage: node serve.js FOLDER PORT [HOST]; as a module: serve(folder, port, host) resolves to the server.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

function serve(folder, port, host = '127.0.0.1') {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const wanted = decodeURIComponent(new URL(request.url, 'http://page').pathname);
    const file = path.join(root, wanted.endsWith('/') ? wanted + 'index.html' : wanted);
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.stat(file, (error, stat) => {
      if (error || !stat.isFile()) {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end(wanted + ': not found\n');
        return;
      }
      response.writeHead(200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Content-Length': stat.size,
        // A rebuilt game is fetched again, never taken from the cache.
        'Cache-Control': 'no-cache',
      });
      fs.createReadStream(file).pipe(response);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

module.exports = { serve };

if (require.main === module) {
  const [folder, port, host] = process.argv.slice(2);
  if (!folder || !/^\d+$/.test(port || '')) {
    console.error('usage: node serve.js FOLDER PORT [HOST]');
    process.exit(2);
  }
  serve(folder, Number(port), host).then(
    (server) => console.log(`serving ${folder} on http://${host || '127.0.0.1'}:${server.address().port}/`),
    (error) => {
      console.error(`serve: ${error.message}`);
      process.exit(1);
    });
}
