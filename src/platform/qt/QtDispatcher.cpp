#include "platform/qt/QtDispatcher.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <exception>
#include <thread>

#include "platform/Console.h"
#include "platform/DispatcherSupport.h"

namespace kelvray::platform::qt {
QtDispatcher::QtDispatcher(int backgroundThreads)
    : host_(std::make_unique<QObject>()), pool_(std::make_unique<QThreadPool>()) {
  if (auto* app = QCoreApplication::instance()) host_->moveToThread(app->thread());
  timer_ = new QTimer(host_.get());
  timer_->setSingleShot(true);
  // A coarse timer may fire 5% early or late; the frame ticker's sixty a
  // second and the live match's clock want what they asked for.
  timer_->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer_, &QTimer::timeout, host_.get(), [this] { runDueTimers(); });

  if (backgroundThreads <= 0) backgroundThreads = std::max(2, static_cast<int>(std::thread::hardware_concurrency()));
  pool_->setMaxThreadCount(backgroundThreads);
}

QtDispatcher::~QtDispatcher() {
  closeMainQueueHandle();
  stopping_ = true;
  pool_->clear();
  pool_->waitForDone();
  // Queued calls to the host go with it, unrun.
  host_.reset();
  TimerTable<SteadyTime>::Timers timers;
  {
    std::lock_guard lock(mutex_);
    timers = timers_.takeAll();
  }
}

void QtDispatcher::postMain(Task task) {
  // Queued calls to one receiver are delivered in the order they were posted,
  // from whichever threads.
  QMetaObject::invokeMethod(
      host_.get(), [task = std::move(task)] { runLogged(task, "main"); }, Qt::QueuedConnection);
}

Dispatcher::TimerId QtDispatcher::postMainAfter(double seconds, Task task) {
  const SteadyTime due = std::chrono::steady_clock::now() + steadyDelay(seconds);
  TimerId id;
  bool earliest;
  {
    std::lock_guard lock(mutex_);
    id = timers_.add(due, std::move(task));
    earliest = timers_.isEarliest(id);
  }
  // Only a new earliest timer moves the alarm; QTimer belongs to the main
  // thread, so other threads ask it to re-arm.
  if (earliest) {
    if (onMainThread()) {
      armTimer();
    } else {
      QMetaObject::invokeMethod(host_.get(), [this] { armTimer(); }, Qt::QueuedConnection);
    }
  }
  return id;
}

bool QtDispatcher::cancel(TimerId id) {
  // Destroyed outside the lock: what it captures may post while it goes. The
  // alarm stays as it is; waking for nothing only re-arms it.
  std::optional<Task> dropped;
  std::lock_guard lock(mutex_);
  dropped = timers_.take(id);
  return dropped.has_value();
}

void QtDispatcher::runInBackground(Task task) {
  if (stopping_) return;
  pool_->start([task = std::move(task)] { runLogged(task, "background"); });
}

bool QtDispatcher::onMainThread() const { return QThread::currentThread() == host_->thread(); }

void QtDispatcher::armTimer() {
  std::chrono::steady_clock::duration wait;
  {
    std::lock_guard lock(mutex_);
    if (timers_.empty()) {
      timer_->stop();
      return;
    }
    wait = timers_.earliest() - std::chrono::steady_clock::now();
  }
  // Rounded up: woken early, the timer would only find nothing due. QTimer
  // counts in int milliseconds, so a far timer is reached in day-long hops.
  constexpr std::chrono::milliseconds kLongestWait = std::chrono::hours(24);
  const auto ms = std::clamp(std::chrono::ceil<std::chrono::milliseconds>(wait), std::chrono::milliseconds(0),
                             kLongestWait);
  timer_->start(ms);
}

void QtDispatcher::runDueTimers() {
  // Only what is due when the turn starts, so a timer that posts itself with
  // no delay cannot keep the loop from its other events.
  const SteadyTime now = std::chrono::steady_clock::now();
  for (;;) {
    std::optional<Task> task;
    {
      std::lock_guard lock(mutex_);
      task = timers_.takeDue(now);
    }
    if (!task) break;
    runLogged(*task, "timer");
  }
  armTimer();
}

}  // namespace kelvray::platform::qt
