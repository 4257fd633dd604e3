#include "history/ChatScan.h"

#include "db/PlayerDatabase.h"
#include "history/ChatCapture.h"

namespace veltrano::history {

void ScanTableChat(ScanContext& context, const std::string& heroAlias,
                   const std::string& tableName) {
    if (heroAlias.empty() || tableName.empty())
        return;
    context.capture.title = CaptureDealerText(context.desktop, context.capture.tableWindow,
                                              context.capture.roomFamily,
                                              context.tables.spelhistoria);
}

} // namespace veltrano::history
