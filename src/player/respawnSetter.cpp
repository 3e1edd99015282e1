/*
 * Writes a log line on any solid collision and when a Weightless trigger is entered; it changes no
 * game state.
 */
#include "player/respawnSetter.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Tags.h"
#include "platform/physics/Collider2D.h"

using namespace sky;

void respawnSetter::OnCollisionEnter2D(const Collision2D&) { Log::Info("save col"); }

void respawnSetter::OnTriggerEnter2D(Collider2D& other) {
  if (other.gameObject().CompareTag(Tags::Weightless)) Log::Info("save trig");
}
