/*
 * Carries one purchase from the tap to the completion block. MarketRules gives the verdict and the
 * price, the screen shows the dialogs and checks the balance, and completePurchase makes the
 * change once the player agrees. The question is answered after transferIn has returned, so what
 * its block needs is captured by value.
 */
#include "ui/screens/market/TransferIn.h"

#include <QPointer>

#include "foundation/LanguageHelper.h"
#include "model/career/GameFactory.h"
#include "model/world/FootyPerson.h"
#include "services/SoundFactory.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/TQViewController.h"
#include "rules/market/MarketRules.h"

namespace kelvray::ui {
namespace {

void play(SoundEffect effect) { SoundFactory::sharedInstance().playEffect(effect); }

}  // namespace

void TransferIn::transferIn(TQViewController& screen, const FootyPerson& person, std::function<void()> completeBlock) {
  GameFactory& career = GameFactory::sharedInstance();
  const MarketRules::BuyDecision decision = MarketRules::decide(MarketRules::inputsFor(person, career));
  QPointer<TQViewController> self(&screen);
  switch (decision.verdict) {
    case MarketRules::Verdict::OwnClub:
      play(SoundEffect::Error);
      return;
    case MarketRules::Verdict::NotInterested:
      play(SoundEffect::Error);
      screen.displayHorizontalImageDialog(LanguageHelper::get("Misc_NotInterested", {person.getName()}), "Cross");
      return;
    case MarketRules::Verdict::SquadFull:
      // On Yes this leads to the upgrades, not back into the purchase: completeBlock is not run,
      // and the player has to tap the person again.
      screen.displayHorizontalImageQuestionDialog(LanguageHelper::get("Misc_SquadCapacity"), "Squad", [self] {
        if (self) showStadiumUpgrades(*self);
      });
      return;
    case MarketRules::Verdict::NoFunds:
    // Both verdicts go on to the balance check below, which has the last word on the price.
    case MarketRules::Verdict::Ok:
      break;
  }
  // The screen's own check tells the player and sounds the refusal; the
  // flow sounds it once more.
  if (!screen.checkCanAfford(decision.price, true, true, LanguageHelper::get(decision.descriptionKey))) {
    play(SoundEffect::Error);
    return;
  }
  play(SoundEffect::Counter);
  // The person is held by his place in the world: the question stays up
  // while anything may happen to the screen.
  const PersonRef ref{person.uuid(), person.asPlayer() == nullptr};
  const std::int32_t price = decision.price;
  screen.displayHorizontalImageQuestionDialog(
      MarketRules::buyQuestion(person, price), "Transfer", [ref, price, completeBlock = std::move(completeBlock)] {
        play(SoundEffect::CashRegister);
        // The purchase comes first in the condition, so it is made even when no completeBlock was
        // given. The price is the one the question showed.
        if (MarketRules::completePurchase(GameFactory::sharedInstance(), ref, price) && completeBlock)
          completeBlock();
      });
}

void TransferIn::showStadiumUpgrades(TQViewController& screen) {
  screen.vcShow(GameViewFactory::upgradeStadiumView());
}

}  // namespace kelvray::ui
