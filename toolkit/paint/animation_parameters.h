// Step count and step time of a hover or state animation. Themes hand out pointers to the
// shared presets below; callers never free them.
#pragma once

class CExtAnimationParameters {
 public:
  CExtAnimationParameters(int stepCount = 0, int stepTime = 0) : m_nStepCount(stepCount), m_nStepTime(stepTime) {}
  CExtAnimationParameters(const CExtAnimationParameters&) = default;
  CExtAnimationParameters& operator=(const CExtAnimationParameters&) = default;
  virtual ~CExtAnimationParameters() = default;

  virtual int GetStepCount() const { return m_nStepCount; }
  virtual void SetStepCount(int stepCount) { m_nStepCount = stepCount; }
  // Milliseconds between two steps.
  virtual int GetStepTime() const { return m_nStepTime; }
  virtual void SetStepTime(int stepTime) { m_nStepTime = stepTime; }

 private:
  int m_nStepCount;
  int m_nStepTime;
};

// Built before the program's entry point, alive until exit.
extern const CExtAnimationParameters g_AnimationParametersNone;
extern const CExtAnimationParameters g_AnimationParameters5x40;
extern const CExtAnimationParameters g_AnimationParameters6x40;
extern const CExtAnimationParameters g_AnimationParameters7x40;
extern const CExtAnimationParameters g_AnimationParameters4x80;
