#pragma once

#include "apps/lodestone/CommandLine.h"

namespace lodestone {

// `lodestone level generate --seed N --difficulty D [--count K] [--chapter NAME] [-o DIR]`:
// drafts levels from a chapter's building blocks (each chapter in turn when
// none is named) at difficulty D, and keeps those that pass what a shipped
// level passes (navigation mesh baked, level check and start view clean, won
// by the bot within 90 s, lost by the bot playing badly), trying further
// candidates derived from N until K are kept or 10 per draft were tried
// (then it is an error, exit 1, and nothing is written). The kept drafts go
// into DIR (default "drafts") as ordinary level files, DraftN_K.json with
// its template and mesh, with a contact sheet DraftN_sheet.png; only files a
// former run wrote there, unchanged since, are written over. The same
// options give the same bytes.
int RunLevelGenerate(const CommandLine& line);

} // namespace lodestone
