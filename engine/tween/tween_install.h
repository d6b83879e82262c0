#pragma once

namespace engine {

class Engine;
class TweenEngine;

/// Adds the TweenEngine service with its default settings and steps it in the tween phase
/// of every frame. Safe to call more than once (later calls do nothing), also from
/// creation steps.
void installTweens(Engine& engine);

/// The engine's TweenEngine, installed with the default settings first if it was not yet.
TweenEngine& ensureTweens(Engine& engine);

}  // namespace engine
