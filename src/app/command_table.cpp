/*
 * Holds the one list that ties each command name a page can call to its arguments, its access rule
 * and the function that carries it out. The list is built on first use and handed out as a
 * read-only view, so callers share the same rows. Bodies take a CommandCall and a Reply. Functions
 * that already have that shape are named directly, while small lambdas adapt the others, either by
 * passing on only the call's arguments or by calling a plain function and resolving the reply
 * themselves. The lambdas capture nothing, so no state passes between calls through this table.
 */
#include "app/command_table.h"

#include "app/command_bodies.h"
#include "app/event_relays.h"
#include "app/shutdown.h"
#include "app/version_floor.h"
#include "app/web_log_relay.h"
#include "browser/json_fetch_command.h"
#include "browser/market_catalogue_command.h"
#include "charts/runner_chart_command.h"
#include "stream/register_window_markets_command.h"
#include "stream/stream_command_bodies.h"
#include "orders/order_commands.h"
#include "orders/pending_bet_log.h"
#include "session/form_login_command.h"
#include "session/keepalive_commands.h"
#include "session/login_commands.h"
#include "storage/kv_commands.h"
#include "sounds/sound_commands.h"
#include "stream/stream_fanout.h"

namespace app {
namespace {

using T = core::ArgType;

// The table is a local static, so the first caller builds it, and the language makes other threads
// that arrive meanwhile wait until it is complete. Being const, it never grows or moves its rows
// afterwards, which is what lets command_table hand out a view of it without a lock or a copy.
const std::vector<core::CommandSpec>& commands() {
    // Fields go by position: name, arguments, access, mode, refusal, body. For example,
    // log_pending_bet takes one text argument, message, has access Any, runs as Sync, is refused
    // with Blocked, and ends in a lambda. A body looks its arguments up by the names given in its
    // row, as that lambda does with message, so a rename has to be made in both places as well as
    // in the calling page. The refusals MainQuitsApp and MainTakesStream each belong to a single
    // row, and both of those rows have access Main.
    static const std::vector<core::CommandSpec> table = {
        {"subscribe_market",
         {{"ssoid", T::Text}, {"marketId", T::Text}, {"appKey", T::Text}, {"shouldPrint", T::Bool},
          {"streamUrl", T::Text}, {"streamPort", T::Text}, {"shouldLogToFile", T::Bool, true}},
         core::Access::Trusted, core::Mode::Async, core::Refusal::Blocked, stream::subscribe_market_command},
        {"register_window_markets",
         {{"windowLabel", T::Text}, {"marketIds", T::TextList}, {"appKey", T::Text}, {"ssoid", T::Text},
          {"streamUrl", T::Text}, {"streamPort", T::Text}, {"shouldPrint", T::Bool, true},
          {"shouldLogToFile", T::Bool, true}},
         core::Access::Trusted, core::Mode::Async, core::Refusal::Blocked, stream::register_window_markets_command},
        {"notify_window_closing", {{"label", T::Text}}, core::Access::OwnOrTrusted, core::Mode::Sync, core::Refusal::SilentNull,
         notify_window_closing},
        {"notify_window_closed", {{"label", T::Text}}, core::Access::OwnOrTrusted, core::Mode::Sync, core::Refusal::SilentNull,
         notify_window_closed},
        {"emit_to_window_if_open", {{"label", T::Text}, {"event", T::Text}, {"payload", T::AnyJson}},
         core::Access::Trusted, core::Mode::Sync, core::Refusal::SilentNull, emit_to_window_if_open},
        {"emit_to_windows_if_open", {{"items", T::WindowEmitList}}, core::Access::Trusted, core::Mode::Sync,
         core::Refusal::SilentNull, emit_to_windows_if_open},
        {"print_to_steam_file", {{"messageToPrint", T::Text}}, core::Access::Trusted, core::Mode::Sync, core::Refusal::SilentNull,
         stream::print_to_steam_file_command},
        {"stop_stream", {}, core::Access::Trusted, core::Mode::Async, core::Refusal::Blocked, stream::stop_stream_command},
        {"broadcast_stream", {{"payload", T::Text}}, core::Access::Trusted, core::Mode::Sync, core::Refusal::SilentNull,
         [](const core::CommandCall& call, const shell::Reply& reply) {
             // The reply is resolved before the payload is even read, so the caller's answer does
             // not depend on the broadcast. The null therefore tells the page that the command was
             // accepted, not that a window has received anything.
             reply.resolve(nullptr);
             // The payload is passed on as plain text and is not parsed here, so what the windows
             // get does not depend on this row understanding the stream's format.
             stream::emit_stream_data_to_windows(call.args["payload"].get<std::string>());
         }},
        {"log_pending_bet", {{"message", T::Text}}, core::Access::Any, core::Mode::Sync, core::Refusal::Blocked,
         [](const core::CommandCall& call, const shell::Reply& reply) {
             // Here the order is the reverse of broadcast_stream: the message is handed to the log
             // first, and the page is answered only once that call has returned. A page that waits
             // for the answer thus knows its message got that far before it goes on.
             orders::log_pending_bet(call.args["message"].get<std::string>());
             reply.resolve(nullptr);
         }},
        {"place_order_native",
         {{"bettingUrl", T::Text}, {"appKey", T::Text}, {"ssoid", T::Text}, {"customerOrderRef", T::Text},
          {"body", T::Text}},
         core::Access::Trusted, core::Mode::Async, core::Refusal::Blocked,
         [](const core::CommandCall& call, const shell::Reply& reply) { orders::place_order(call.args, reply); }},
        {"cancel_order_native",
         {{"bettingUrl", T::Text}, {"appKey", T::Text}, {"ssoid", T::Text}, {"customerRef", T::Text},
          {"body", T::Text}, {"idempotent", T::Bool}},
         core::Access::Trusted, core::Mode::Async, core::Refusal::Blocked,
         [](const core::CommandCall& call, const shell::Reply& reply) { orders::cancel_order(call.args, reply); }},
        {"list_orders_native",
         {{"bettingUrl", T::Text}, {"appKey", T::Text}, {"ssoid", T::Text}, {"body", T::Text}}, core::Access::Trusted,
         core::Mode::Async, core::Refusal::Blocked,
         [](const core::CommandCall& call, const shell::Reply& reply) { orders::list_orders(call.args, reply); }},
        {"fetch_market_catalogue",
         {{"bettingUrl", T::Text}, {"appKey", T::Text}, {"ssoid", T::Text}, {"marketId", T::Text},
          {"locale", T::Text, true}},
         core::Access::Trusted, core::Mode::Async, core::Refusal::Blocked,
         [](const core::CommandCall& call, const shell::Reply& reply) { browser::fetch_market_catalogue(call.args, reply); }},
        {"http_get_json", {{"url", T::Text}}, core::Access::Trusted, core::Mode::Async, core::Refusal::Blocked,
         [](const core::CommandCall& call, const shell::Reply& reply) { browser::http_get_json(call.args, reply); }},
        {"app_kv_get", {{"key", T::Text}}, core::Access::Any, core::Mode::Async, core::Refusal::Blocked, storage::app_kv_get},
        {"app_kv_set", {{"key", T::Text}, {"value", T::AnyJson}}, core::Access::Trusted, core::Mode::Async, core::Refusal::Blocked,
         storage::app_kv_set},
        {"app_kv_remove", {{"keys", T::TextList}}, core::Access::Trusted, core::Mode::Async, core::Refusal::Blocked,
         storage::app_kv_remove},
        {"fetch_runner_chart",
         {{"marketId", T::Text}, {"selectionId", T::Text}, {"handicap", T::Number, true}, {"maxPoints", T::U32, true}},
         core::Access::Trusted, core::Mode::Async, core::Refusal::Blocked,
         [](const core::CommandCall& call, const shell::Reply& reply) { charts::fetch_runner_chart(call.args, reply); }},
        {"exchange_login_native",
         {{"loginUrl", T::Text}, {"appKey", T::Text}, {"username", T::Text}, {"password", T::Text}},
         core::Access::Trusted, core::Mode::Async, core::Refusal::Blocked, session::exchange_login_native},
        {"restart_stream", {}, core::Access::Trusted, core::Mode::Async, core::Refusal::Blocked, stream::restart_stream_command},
        {"confirm_app_close", {}, core::Access::Main, core::Mode::Async, core::Refusal::MainQuitsApp, confirm_app_close},
        // A crash is not told apart from a clean start; the page counts only its own reloads.
        {"launch_is_recovery", {}, core::Access::Any, core::Mode::Sync, core::Refusal::Blocked,
         [](const core::CommandCall&, const shell::Reply& reply) { reply.resolve(false); }},
        {"set_main_stream_wanted", {{"wanted", T::Bool}}, core::Access::Main, core::Mode::Async, core::Refusal::MainTakesStream,
         stream::set_main_stream_wanted_command},
        // Served to any window; only trusted windows' lines are written.
        {"log_conn_event_js", {{"event", T::Text}, {"detail", T::Text}}, core::Access::Trusted, core::Mode::Async,
         core::Refusal::SilentNull, log_conn_event_js},
        {"keepalive_arm", {{"url", T::Text}, {"headers", T::HeaderPairs}}, core::Access::Main, core::Mode::Sync,
         core::Refusal::Blocked, session::keepalive_arm},
        {"keepalive_disarm", {}, core::Access::Main, core::Mode::Sync, core::Refusal::Blocked, session::keepalive_disarm},
        {"keepalive_claim", {{"gapMs", T::Integer}}, core::Access::Main, core::Mode::Async, core::Refusal::Blocked,
         session::keepalive_claim},
        {"min_supported_version", {}, core::Access::Any, core::Mode::Sync, core::Refusal::Blocked, min_supported_version},
        {"version_meets_floor", {{"version", T::Text}}, core::Access::Any, core::Mode::Sync, core::Refusal::Blocked,
         [](const core::CommandCall& call, const shell::Reply& reply) {
             // The answer is whatever version_meets_floor returns for the text, with no check of
             // the version's form in this row. The min_supported_version row answers from a
             // literal in its own body, so a change of the floor has to consider both commands.
             reply.resolve(version_meets_floor(call.args["version"].get<std::string>()));
         }},
        // Only the program's own windows may change the user's sound files.
        {"custom_sound_delete", {{"id", T::Text}}, core::Access::Trusted, core::Mode::Sync, core::Refusal::Blocked,
         custom_sounds::custom_sound_delete},
        {"custom_sound_list", {}, core::Access::Any, core::Mode::Sync, core::Refusal::Blocked,
         custom_sounds::custom_sound_list},
        {"custom_sound_put", {{"name", T::Text}, {"bytes", T::ByteList}}, core::Access::Trusted, core::Mode::Sync,
         core::Refusal::Blocked, custom_sounds::custom_sound_put},
        // Only the program's own windows may open or close the sign-in window.
        {"close_betfair_login", {}, core::Access::Trusted, core::Mode::Sync, core::Refusal::Blocked, session::close_betfair_login},
        {"open_betfair_login", {{"loginUrl", T::Text}, {"redirectTarget", T::Text}}, core::Access::Trusted, core::Mode::Async,
         core::Refusal::Blocked, session::open_betfair_login},
    };
    return table;
}

}  // namespace

// The span is only a pointer and a length, and owns nothing. It stays valid because it refers to
// the static vector, which lives until the program's statics are destroyed at exit. Were commands
// to return a vector by value, the span would point at freed rows as soon as this function
// returned. Finding a row by name and applying its access rule are left to the caller.
std::span<const core::CommandSpec> command_table() { return commands(); }

}  // namespace app
