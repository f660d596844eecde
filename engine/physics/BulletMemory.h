#pragma once

namespace engine::BulletMemory {

// Sends Bullet's allocations (pairs and their collision algorithms as bodies
// meet and part, broadphase proxies and shapes as bodies join and change) to
// FreeLists, so that play reuses what Bullet gave back. The physics system
// calls it as the program starts, before Bullet has allocated anything:
// blocks must be freed by the allocator that made them.
void Route();

} // namespace engine::BulletMemory
