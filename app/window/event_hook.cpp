/*
 * Installs a Qt event filter on one object and passes what it receives to a stored function.
 */
#include "app/window/event_hook.h"

#include <utility>

namespace QZR {

EventHook::EventHook(QObject* watched, Handler handler, QObject* parent)
    : QObject(parent), watched_(watched), handler_(std::move(handler)) {
  watched->installEventFilter(this);
}

EventHook::~EventHook() {
  // The QPointer reads null if the watched object was destroyed first.
  if (watched_ != nullptr) watched_->removeEventFilter(this);
}

bool EventHook::eventFilter(QObject* receiver, QEvent* event) { return handler_(receiver, event); }

}  // namespace QZR
