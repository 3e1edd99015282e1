#include "player/respawnSetter.h"

#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

using namespace sky;

void respawnSetter::OnCollisionEnter2D(const Collision2D&) { Log::Info("save col"); }

void respawnSetter::OnTriggerEnter2D(Collider2D& other) {
  if (other.gameObject().CompareTag("weightless")) Log::Info("save trig");
}
