/*
 * Asks for an interstitial when the toggle turns on; turning off does nothing.
 */
#include "game/playground/Test3Controller.h"

#include "game/economy/AdNetworkManager.h"

void Test3Controller::SwapTest3(bool value) {
  if (value) AdNetworkManager::Instance()->ShowInterstitialAd(nullptr, "select_note_test1", false);
}
