/*
 * Runs tweens on live UI components by stepping the engine a fixed number of frames, then reads
 * the component values midway and at the end. The tests share no state, since each one builds its
 * own engine and objects.
 */
#include "engine/tween/UiTweens.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace eng {
namespace {

TEST(UiTweens, ColourFadeFillSizeAndAnchorReachTheirEnds) {
  Engine engine;
  GameObject* go = GameObject::Create("bar");
  auto* rect = go->AddComponent<RectTransform>();
  auto* image = go->AddComponent<Image>();
  ASSERT_TRUE(rect);
  ASSERT_TRUE(image);
  image->set_fillAmount(0);
  DOFillAmount(image, 0.9f, 1.0f).SetEase(Ease::Linear);
  DOColor(image, Color(1, 0, 0, 1), 0.5f);
  DOFade(image, 0.25f, 1.0f);  // made after the colour tween: its alpha wins
  rect->set_sizeDelta({0, 68});
  DOSizeDelta(rect, {648, 68}, 1.0f).SetEase(Ease::Linear);
  DOAnchorPosX(rect, -36, 1.0f);
  // Thirty frames are half of a one-second tween, so the linear ones stand midway: 0.9 * 0.5 =
  // 0.45 and 648 * 0.5 = 324.
  engine.RunFrames(30);
  EXPECT_NEAR(image->fillAmount(), 0.45f, 1e-3f);
  EXPECT_NEAR(rect->sizeDelta().x, 324.0f, 1e-2f);
  engine.RunFrames(30);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.9f);
  EXPECT_EQ(image->color(), Color(1, 0, 0, 0.25f));
  EXPECT_EQ(rect->sizeDelta(), glm::vec2(648, 68));
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, -36.0f);
  // Finished tweens must drop out of the active count by themselves, without a Kill.
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(UiTweens, ACanvasGroupFadesAndAKilledFadeStopsWhereItIs) {
  Engine engine;
  GameObject* go = GameObject::Create("panel");
  go->AddComponent<RectTransform>();
  auto* group = go->AddComponent<CanvasGroup>();
  DOFade(group, 0.0f, 1.0f).SetEase(Ease::Linear);
  engine.RunFrames(30);
  EXPECT_NEAR(group->alpha(), 0.5f, 1e-3f);
  // Passing false leaves alpha at its current 0.5 instead of jumping to the end value 0.
  Tweens::Kill(group, false);
  engine.RunFrames(30);
  EXPECT_NEAR(group->alpha(), 0.5f, 1e-3f);
}

}  // namespace
}  // namespace eng
