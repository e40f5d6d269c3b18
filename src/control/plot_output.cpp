#include "control/plot_output.h"

#include "export/walk.h"
#include "plotter/plot_commands.h"
#include "plotter/plot_dialog.h"
#include "plotter/plot_ports.h"
#include "session/session.h"

namespace orfiles {

void WritePlot(Session& s) {
    PlotState& p = s.plot;
    PlotterSetup& c = s.plotter;
    TranslationState& t = s.translation;
    p.LastPen = 0;
    p.PlotAborted = 0;
    c.PortInUse = c.PlotterPort;
    PlotSettingsDialog(s);
    if (s.Status != 27) {
        ExportDrawing(s);
        if (s.Status != 27 && p.PlotAborted == 0) PlotFinish(s);
    }
    if (c.PortInUse == port::PlotFile && t.OutputHandle != 0) {
        int16_t error = 0;
        FlushFile(s.files, t.OutputHandle, error);
        if (error != 0 || s.exportState.WriteStatus != 0) t.OutputIncomplete = true;
    } else if (c.PortInUse == port::PlotFile && s.exportState.WriteStatus != 0) {
        t.OutputIncomplete = true;  // the plot file could not be created
    }
    ClosePlotDevice(s);
    c.PortInUse = c.PlotterPort;
}

}  // namespace orfiles
