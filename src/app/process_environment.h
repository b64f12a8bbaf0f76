#pragma once

namespace app {

// Environment the webview engine reads at start: no outside browser switches, and the DMA-BUF
// renderer off unless the user chose otherwise.
void prepare_process_environment();

}  // namespace app
