/*
 * Drives action dispatch by name through real QObject slots: first with an explicit target, then
 * with a null target that walks the installed responder chain, and then reads tag and identifier
 * from a sender. The receivers log or count what reaches them, so the tests compare the returned
 * bool with what arrived. The chain is shared state that outlives a test and has to be cleared at
 * its end.
 */
#include "platform/ui/actions.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <QVariant>

#include "action_receiver.h"

namespace wk {
namespace {

using testing::ActionReceiver;
using testing::HelpOnly;

// Clears the chain on scope exit, even when an ASSERT returns early; otherwise the installed
// lambda would keep references to destroyed locals.
struct ChainGuard {
  ~ChainGuard() { setResponderChain({}); }
};

TEST(SendAction, CallsTheSlotOfThatNameWithOrWithoutTheSender) {
  ActionReceiver target;
  QTimer sender;  // any QObject
  EXPECT_TRUE(sendAction(&target, "showHelp:", &sender));
  EXPECT_TRUE(sendAction(&target, "quit", &sender));
  ASSERT_EQ(target.calls().size(), 2u);
  EXPECT_EQ(target.calls()[0].action, "showHelp:");
  EXPECT_EQ(target.calls()[0].sender, &sender);
  EXPECT_EQ(target.calls()[1].action, "quit");

  // The colon is part of the name: an argument count that does not fit is no answer.
  for (const char* action : {"showHelp", "quit:", "missing:", "", ":", "show:Help:"}) {
    SCOPED_TRACE(action);
    EXPECT_FALSE(sendAction(&target, action, &sender));
    EXPECT_FALSE(respondsToAction(&target, action));
  }
  EXPECT_EQ(target.calls().size(), 2u);
}

TEST(SendAction, WithoutTargetTheFirstCandidateThatAnswersGetsIt) {
  ChainGuard guard;
  EXPECT_FALSE(sendAction(nullptr, "quit", nullptr));  // no chain installed

  HelpOnly window;
  ActionReceiver controller("controller");
  ActionReceiver application("application");
  setResponderChain([&] {
    return std::vector<QObject*>{nullptr, &window, &controller, &application};
  });

  // The null entry is passed over and window answers showHelp: first; quit falls through window,
  // which has no such slot, to controller.
  EXPECT_TRUE(sendAction(nullptr, "showHelp:", nullptr));
  EXPECT_TRUE(sendAction(nullptr, "quit", nullptr));
  EXPECT_FALSE(sendAction(nullptr, "paste:", nullptr));
  EXPECT_EQ(window.helps, 1);
  ASSERT_EQ(controller.calls().size(), 1u);
  EXPECT_EQ(controller.calls()[0].action, "quit");
  EXPECT_TRUE(application.calls().empty());
}

TEST(SenderProperties, TagAndIdentifierDefaultWhenAbsent) {
  QObject plain;
  EXPECT_EQ(tagOf(&plain), 0);
  EXPECT_EQ(identifierOf(&plain), "");
  EXPECT_EQ(tagOf(nullptr), 0);

  QObject tagged;
  tagged.setProperty("tag", 42);
  tagged.setProperty("identifier", QStringLiteral("actRefresh"));
  EXPECT_EQ(tagOf(&tagged), 42);
  EXPECT_EQ(identifierOf(&tagged), "actRefresh");
  // A string that does not convert to a number gives the same 0 as an absent property.
  tagged.setProperty("tag", QStringLiteral("not a number"));
  EXPECT_EQ(tagOf(&tagged), 0);
}

}  // namespace
}  // namespace wk
