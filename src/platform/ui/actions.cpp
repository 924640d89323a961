/*
 * Finds and runs a QObject's method by name through Qt's meta-object system. Asking who would take
 * an action and delivering it both rest on methodFor, so the two agree. For an action without a
 * target, the process-wide resolver is called at each lookup, and the candidates are those of that
 * moment.
 */
#include "platform/ui/actions.h"

#include <QMetaMethod>
#include <QVariant>

namespace wk {

namespace {

std::function<std::vector<QObject*>()>& responderChain() {
  static std::function<std::vector<QObject*>()> resolver;
  return resolver;
}

// The method of target that takes the action, or an invalid one.
QMetaMethod methodFor(const QObject* target, std::string_view action, const QObject* sender) {
  if (!target || action.empty()) return {};
  const bool takesSender = action.back() == ':';
  if (takesSender) action.remove_suffix(1);
  // One trailing colon is the most a name may have: "a:b:" is "a:b" by now and finds nothing, and
  // a lone ":" has become empty.
  if (action.empty() || action.find(':') != std::string_view::npos) return {};
  const QMetaObject* meta = target->metaObject();
  // Meta-object indices start with the base classes, so counting down meets a derived class's
  // method before one of the same name in its base.
  for (int i = meta->methodCount() - 1; i >= 0; --i) {
    const QMetaMethod method = meta->method(i);
    if (method.methodType() != QMetaMethod::Slot && method.methodType() != QMetaMethod::Method) {
      continue;
    }
    if (std::string_view(method.name().constData(), method.name().size()) != action) continue;
    if (!takesSender) {
      if (method.parameterCount() == 0) return method;
      continue;
    }
    if (method.parameterCount() != 1) continue;
    const QMetaType type = method.parameterMetaType(0);
    if (!(type.flags() & QMetaType::PointerToQObject)) continue;
    const QMetaObject* wanted = type.metaObject();
    // Without a sender the class cannot be compared, so a method taking any QObject class matches
    // and would be run with null.
    if (sender && wanted && !sender->metaObject()->inherits(wanted)) continue;
    return method;
  }
  return {};
}

bool invoke(QObject* target, const QMetaMethod& method, QObject* sender) {
  if (method.parameterCount() == 0) return method.invoke(target, Qt::DirectConnection);
  // Every QObject class puts QObject first, so the pointer is the same for the declared class.
  return method.invoke(target, Qt::DirectConnection,
                       QGenericArgument(method.parameterTypeName(0).constData(), &sender));
}

}  // namespace

bool respondsToAction(const QObject* target, std::string_view action, const QObject* sender) {
  return methodFor(target, action, sender).isValid();
}

QObject* receiverForAction(QObject* target, std::string_view action, const QObject* sender) {
  // A given target is the sole candidate; when it does not answer, the responder chain is not
  // tried.
  if (target) return methodFor(target, action, sender).isValid() ? target : nullptr;
  if (!responderChain()) return nullptr;
  for (QObject* candidate : responderChain()()) {
    if (methodFor(candidate, action, sender).isValid()) return candidate;
  }
  return nullptr;
}

bool sendAction(QObject* target, std::string_view action, QObject* sender) {
  QObject* receiver = receiverForAction(target, action, sender);
  return receiver && invoke(receiver, methodFor(receiver, action, sender), sender);
}

void setResponderChain(std::function<std::vector<QObject*>()> resolver) {
  responderChain() = std::move(resolver);
}

int tagOf(const QObject* object) {
  if (!object) return 0;
  bool ok = false;
  const int tag = object->property("tag").toInt(&ok);
  // Text that is no number also counts as 0, like a missing property.
  return ok ? tag : 0;
}

std::string identifierOf(const QObject* object) {
  if (!object) return {};
  return object->property("identifier").toString().toStdString();
}

}  // namespace wk
