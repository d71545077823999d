/*
 * Sets the badge from the current count of new items, not from the signal, so repeated signals do
 * no harm.
 */
#include "game/shop/ShopButtonController.h"

#include "engine/scene/Node.h"
#include "game/economy/Cosmetics.h"
#include "game/framework/GameSignals.h"

void ShopButtonController::UpdateNoti() {
  if (shopNoti) shopNoti->SetActive(cosmetics::NewItemCount() > 0);
}

void ShopButtonController::Awake() {
  Signals::Get<UpdateListNewItemSignal>().Listen(this, &ShopButtonController::UpdateNoti, engine::Until::Destroyed);
}
