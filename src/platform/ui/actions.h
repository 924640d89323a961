// Actions by name: a control or menu item names the operation it triggers ("showHelp:" takes
// the sender, "quit" takes nothing) and the target's slot or Q_INVOKABLE of that name, without
// the colon, runs. The one argument is declared as a pointer to QObject or to a class the
// sender is. Without a target the action walks the responder chain: the candidates the
// installed resolver lists, in order, and the first that answers gets it.
//
// Tags and identifiers of senders are Qt properties named "tag" and "identifier", so views,
// menu items and objects made from forms all carry them the same way. Main thread only.
#pragma once

#include <QObject>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wk {

// True when the action was delivered.
bool sendAction(QObject* target, std::string_view action, QObject* sender);

// Who would take the action: the target when it answers, without one the first answering
// candidate of the responder chain; nullptr when no one does.
QObject* receiverForAction(QObject* target, std::string_view action,
                           const QObject* sender = nullptr);

// Does target have a method that takes this action (with this sender)?
bool respondsToAction(const QObject* target, std::string_view action,
                      const QObject* sender = nullptr);

// The ordered candidates for actions without a target; an empty function clears it.
void setResponderChain(std::function<std::vector<QObject*>()> resolver);

// The "tag" property as an integer (0 when absent) and the "identifier" property as text (""
// when absent).
int tagOf(const QObject* object);
std::string identifierOf(const QObject* object);

}  // namespace wk
