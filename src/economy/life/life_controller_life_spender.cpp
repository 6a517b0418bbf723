/*
 * Holds only the constructor, which takes a share in the life controller.
 */
#include "economy/life/life_controller_life_spender.h"

#include <utility>

namespace pev {

LifeControllerLifeSpender::LifeControllerLifeSpender(std::shared_ptr<LifeController> lifeController)
    : _lifeController(std::move(lifeController)) {}

}  // namespace pev
