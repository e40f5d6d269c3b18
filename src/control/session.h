// Everything one run of the program holds: the drawing store, the settings, the console and
// the file services. Readers, writers and dialogs are free functions taking Session&.
#pragma once

#include <cstdint>

#include "console/file_selector.h"
#include "console/files.h"
#include "console/screen.h"
#include "control/prompts.h"
#include "control/settings.h"
#include "export/export_state.h"
#include "import/dxf/dxf_state.h"
#include "plotter/plotter_setup.h"
#include "store/drawing_store.h"
#include "store/entity_record.h"
#include "store/expanded_memory.h"
#include "store/memory_budget.h"
#include "store/text_store.h"

namespace orfiles {

struct Session {
    int16_t Status = 0;
    uint8_t LastKey = 0;
    EntityRecord rec;  // the current entity
    DrawingStore store;
    TextStore text;
    ExpandedMemory ems;
    MemoryBudget budget;
    Console console;
    FileServices files;
    ScreenAttributes attrs;
    DrawingSettings drawing;
    TranslationState translation;
    StartupState startup;
    PlotterSetup plotter;
    DialogState dialogs;
    SelectorState selector;
    ExportState exportState;
    DxfReaderState dxf;

    explicit Session(ConsoleBackend& backend, int emsPages = ExpandedMemory::kMaxPages)
        : ems(emsPages) {
        console.backend = &backend;
        store.tables.ems = &ems;
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
};

}  // namespace orfiles
