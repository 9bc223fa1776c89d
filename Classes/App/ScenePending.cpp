/*
 * Logs a warning and returns to the field on the first update only.
 */
#include "App/ScenePending.h"

#include "App/ChangeScene.h"
#include "App/SceneField.h"
#include "android/log.h"

void ScenePending::OnUpdate() {
  if (m_left) return;
  m_left = true;
  // m_name is a bare pointer, so its string must outlive the scene.
  __android_log_print(ANDROID_LOG_WARN, "corvane", "%s is not built yet; back to the field", m_name);
  Main::ChangeScene(SceneField::Create, true);
}
