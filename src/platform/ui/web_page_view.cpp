/*
 * Gives the abstract web view base its destructor, defaulted out of line.
 */
#include "platform/ui/web_page_view.h"

namespace wk {

WebPageView::~WebPageView() = default;

}  // namespace wk
