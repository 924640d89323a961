// A target for actions by name that records what reached it.
#pragma once

#include <QObject>
#include <functional>
#include <string>
#include <vector>

namespace wk::testing {

class ActionReceiver : public QObject {
  Q_OBJECT

 public:
  explicit ActionReceiver(std::string name = {}) : name_(std::move(name)) {}
  struct Call {
    std::string receiver;
    std::string action;
    QObject* sender;
  };
  std::vector<Call>& calls() { return calls_; }
  // Runs after each call that carries a sender.
  std::function<void(QObject*)> onCall;

  Q_INVOKABLE void quit() { calls_.push_back({name_, "quit", nullptr}); }

 public slots:
  void showHelp(QObject* sender) { record("showHelp:", sender); }
  void onDelete(QObject* sender) { record("onDelete:", sender); }

 private:
  void record(const char* action, QObject* sender) {
    calls_.push_back({name_, action, sender});
    if (onCall) onCall(sender);
  }
  std::string name_;
  std::vector<Call> calls_;
};

// Answers only one action, so the responder chain has to skip it for the others.
class HelpOnly : public QObject {
  Q_OBJECT

 public:
  int helps = 0;

 public slots:
  void showHelp(QObject*) { ++helps; }
};

}  // namespace wk::testing
