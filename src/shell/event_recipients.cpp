/*
 * Joins the two conditions for delivery: a matching label, when a target is given, and a page
 * address that is_app_url accepts.
 */
#include "shell/event_recipients.h"

#include "shell/app_origin.h"

namespace shell {

bool hears_event(std::string_view label, std::string_view page_uri, const std::string* target) {
    return (!target || *target == label) && is_app_url(page_uri);
}

}  // namespace shell
