#pragma once

#include "engine/assets/Template.h"
#include "engine/json/Json.h"
#include "engine/core/ReadContext.h"

namespace engine {

// Scene objects of a template, nested templates included, nest at most this
// many levels deep (a root alone is one level); deeper is an asset error.
inline constexpr int maxObjectDepth = 128;
// A template or scene holds at most this many scene objects, nested
// templates' objects included (a shipped level holds a few thousand); the
// read stops with an asset error as soon as a file holds more.
inline constexpr std::size_t maxTemplateObjects = 20'000;

// Reads a "Template" (one "root") or "Scene" ("name" and "objects") file into
// `into`. Nested templates are loaded through the context's resolver and
// copied in with their overrides; the components and children written beside
// a nested template are added to its root after its own. Every object reference is checked against
// the parsed hierarchy. Throws AssetError on the first problem.
void ParseTemplate(const Json& document, ReadContext& context, Template& into);

} // namespace engine
