#pragma once

namespace vzt::newsroom {

class Newsroom;

/// Lets each desk add its routes, hosts and configuration entries. Every test starts a newsroom, so a desk does its
/// real work on the first request, not here.
void openDesks(Newsroom& newsroom);

} // namespace vzt::newsroom
