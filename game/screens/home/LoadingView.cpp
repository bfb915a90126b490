/*
 * Shows loading progress in two phases. OnOpen animates the first nine tenths on a timer, not from
 * real progress, and the last tenth waits for the finish notification. After that the scene held
 * by the load operation, if there is one, is allowed to activate, and the screen closes once it is
 * done.
 */
#include "game/screens/home/LoadingView.h"

#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/assets/LocalizationMgr.h"
#include "game/core/ui/FormLayer.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/tween/ValueTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace qb {
namespace {

// The value of type that moves and widens a bar; other values use the image's fill amount.
constexpr int kBarMode = 0;
constexpr float kBarHeight = 68.0f;

}  // namespace

void LoadingView::Awake() {
  DirtyNode::Awake();
  if (LocalizationMgr::Instance().language == Language::CN2) m_LoadingTextStr = "加载中...";
  NotificationMgr::Instance().RegisterNotification(Notifications::NOTIFI_LOADING_FINISH,
                                                   {this, &LoadingView::OnLoadingFinish});
}

// Call this after OnOpen, which drops the operation held and takes one from its first parameter.
void LoadingView::SetLoadingSceneOp(std::shared_ptr<eng::AsyncOperation> op) { m_LoadOperation = std::move(op); }

// 0.125 shows 12%, and 0.375 shows 38%.
void LoadingView::WriteProgress(float value) {
  // Halves round to even, as the percentage always has.
  const int percent = static_cast<int>(std::nearbyint(value * 100.0f));
  if (eng::Text* text = m_ProgressText.get()) text->set_text(m_LoadingTextStr + std::to_string(percent) + "%");
}

eng::Tween LoadingView::TextTween(float from, float to, float duration) {
  // The tween may outlive the form, so it holds a Ref that is tested on each step.
  eng::Ref<LoadingView> self(this);
  return eng::DOValue(from, to, duration, [self](float value) {
    if (self) self->WriteProgress(value);
  });
}

void LoadingView::OnOpen() {
  m_LoadFinish = false;
  m_LoadNotifiFinish = false;
  m_LoadOperation.reset();
  if (!m_Params.empty() && m_Params[0].Is<std::shared_ptr<eng::AsyncOperation>>())
    m_LoadOperation = m_Params[0].As<std::shared_ptr<eng::AsyncOperation>>();
  if (m_Tween) m_Tween.Kill();
  m_Tween = TextTween(0.0f, 0.9f, 1.0f);
  eng::Image* image = m_ProgressImg.get();
  if (!image) return;
  eng::Ref<LoadingView> self(this);
  if (type == kBarMode) {
    eng::RectTransform* bar = image->rectTransform();
    if (!bar) return;
    eng::Tweens::Kill(bar);
    bar->set_sizeDelta({0.0f, kBarHeight});
    // Width and x run together. With a centred pivot the left edge stays at -360: -36 - 648 / 2 at
    // nine tenths, and 0 - 720 / 2 when full.
    bar->set_localPosition({-360.0f, 0.0f, 0.0f});
    eng::DOSizeDelta(bar, {648.0f, kBarHeight}, 1.0f);
    eng::DOLocalMoveX(bar, -36.0f, 1.0f).OnComplete([self] {
      if (self) self->OnPhaseOneEnd();
    });
  } else {
    eng::Tweens::Kill(image);
    image->set_fillAmount(0.0f);
    eng::DOFillAmount(image, 0.9f, 1.0f).OnComplete([self] {
      if (self) self->OnPhaseOneEnd();
    });
    // The percentage stays as it is until the last tenth.
    m_Tween.Kill();
  }
}

void LoadingView::OnPhaseOneEnd() {
  m_LoadFinish = true;
  // The timer and the notification can end in either order. Whichever comes second starts the
  // final phase, and the flags remember the first.
  if (m_LoadNotifiFinish) StartFinalPhase();
}

void LoadingView::OnLoadingFinish(NotificationArgs*) {
  if (m_LoadFinish)
    StartFinalPhase();
  else
    m_LoadNotifiFinish = true;
}

void LoadingView::StartFinalPhase() {
  eng::Image* image = m_ProgressImg.get();
  eng::Ref<LoadingView> self(this);
  auto done = [self] {
    if (self) self->OnFinalPhaseEnd();
  };
  if (!image) {
    OnFinalPhaseEnd();
    return;
  }
  if (type == kBarMode) {
    eng::RectTransform* bar = image->rectTransform();
    if (!bar) {
      OnFinalPhaseEnd();
      return;
    }
    eng::DOLocalMoveX(bar, 0.0f, 0.1f).OnComplete(done);
    eng::DOSizeDelta(bar, {720.0f, kBarHeight}, 0.1f);
  } else {
    if (m_Tween) m_Tween.Kill();
    m_Tween = TextTween(0.9f, 1.0f, 0.1f);
    eng::DOFillAmount(image, 1.0f, 0.1f).OnComplete(done);
  }
}

void LoadingView::OnFinalPhaseEnd() {
  // A loading screen taken down early leaves the rest to whoever did it.
  if (!gameObject()->activeInHierarchy()) return;
  if (!m_LoadOperation) {
    CloseSelf();
    return;
  }
  m_LoadOperation->allowSceneActivation = true;
  StartCoroutine(WaitForSceneThenClose(m_LoadOperation));
}

// The operation is taken by value, so the coroutine keeps it alive even if OnOpen resets the
// member meanwhile.
eng::Routine LoadingView::WaitForSceneThenClose(std::shared_ptr<eng::AsyncOperation> op) {
  while (!op->isDone) co_await eng::EndOfFrame();
  // One more frame passes after the load is done before the screen comes down.
  co_await eng::EndOfFrame();
  CloseSelf();
}

void LoadingView::CloseSelf() {
  // A form that belongs to a layer is closed through it; otherwise it closes itself.
  if (FormLayer* layer = Layer())
    layer->CloseForm(this);
  else
    Close();
}

}  // namespace qb
