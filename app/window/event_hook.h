#pragma once
// Lets the main window react to what Qt gives no signal for: a control
// getting the focus, a mouse button going down or up on it, and keys before
// the focused control sees them. The handler runs before the watched object
// gets the event; it answers true to keep the event from the object.
#include <QObject>
#include <QPointer>
#include <functional>

class QEvent;

namespace QZR {

class EventHook final : public QObject {
 public:
  using Handler = std::function<bool(QObject* receiver, QEvent* event)>;

  // Watching the application object sees every event of the program. The
  // hook stops watching when it ends; as a child of the watched object it
  // ends with it.
  EventHook(QObject* watched, Handler handler, QObject* parent = nullptr);
  ~EventHook() override;

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override;

 private:
  QPointer<QObject> watched_;
  Handler handler_;
};

}  // namespace QZR
