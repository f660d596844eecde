#pragma once

#include "apps/lodestone/DraftDifficulty.h"
#include "apps/lodestone/DraftLevel.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace lodestone {

class DraftBuilder;
struct Area;

// A layout language: the building blocks a chapter's levels are made of and
// how they are put together. `lay` lays out one draft inside `frame` (the
// level's floor, walls already round it) with the builder's draws.
struct DraftChapter {
    const char* name;
    const char* summary;
    void (*lay)(DraftBuilder& builder, const Area& frame);
};

// Every chapter, in the order a draft without a chosen chapter cycles through them.
std::span<const DraftChapter> DraftChapters();
// The chapter called `name`; null when there is none.
const DraftChapter* FindDraftChapter(std::string_view name);

// A draft of `chapter` at `difficulty`, laid out from `seed`: the same arguments give the same draft.
DraftLevel MakeDraft(const DraftChapter& chapter, const DraftDifficulty& difficulty, std::uint64_t seed);

} // namespace lodestone
