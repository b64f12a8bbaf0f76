#pragma once

namespace app {

// Environment the webview engine reads at start: no outside browser switches, the DMA-BUF
// renderer off unless the user chose otherwise, and in a bundled install the bundle's TLS
// module folder.
void prepare_process_environment();

}  // namespace app
