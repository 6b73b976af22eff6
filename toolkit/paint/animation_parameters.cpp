/*
 * Builds the shared constant presets from a step count and milliseconds per step: 7 steps of 40
 * take 280.
 */
#include "toolkit/paint/animation_parameters.h"

const CExtAnimationParameters g_AnimationParametersNone(0, 0);
const CExtAnimationParameters g_AnimationParameters5x40(5, 40);
const CExtAnimationParameters g_AnimationParameters6x40(6, 40);
const CExtAnimationParameters g_AnimationParameters7x40(7, 40);
const CExtAnimationParameters g_AnimationParameters4x80(4, 80);
