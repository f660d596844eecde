#pragma once

#include "game/util/ChipsFormatting.h"
#include "game/util/CollectionHelpers.h"
#include "game/util/CountingLabels.h"
#include "game/util/MaterialHelpers.h"
#include "game/util/NumberTextFormatting.h"
#include "game/util/SchedulingHelpers.h"
#include "game/util/VectorHelpers.h"

// The static helper class. The game has it twice with the same behaviour, in
// the global namespace and in Tarvel::Utils. Each family of helpers is its own
// base class in its own files (split by job), so both classes share a single
// implementation of every member they have in common.
namespace Tarvel::Utils {

class Extension : public CollectionHelpers,
                  public NumberTextFormatting,
                  public VectorHelpers<Extension>,
                  public MaterialHelpers,
                  public SchedulingHelpers<Extension> {
public:
    Extension() = delete;
};

} // namespace Tarvel::Utils

class Extension : public Tarvel::Utils::CollectionHelpers,
                  public ChipsFormatting,
                  public CountingLabels,
                  public VectorHelpers<Extension>,
                  public MaterialHelpers,
                  public SchedulingHelpers<Extension> {
public:
    Extension() = delete;
};
