// The plot settings dialog: how large the drawing comes out on the plotter, the scale, the
// font, plot to disk and extra commands; F1 fixes the mapping to plotter steps.
#pragma once

namespace orfiles {

struct Session;

// Status 0: go on and plot (the mapping is set, the plot started); 27: nothing is plotted
// (the reason is in the translation's WriterRefusal unless the user gave up).
void PlotSettingsDialog(Session& s);

// The steps of the dialog, without its screen and keys (also what `convert` runs).
// Preparation: false (with a refusal or Status 27) when no plot can be made.
bool PreparePlot(Session& s);
// Sizes the plot after an edit: the drawing units per unit, or the length or the height that
// was typed; true when the plot at the requested units would not fit.
enum class Derive { Both, Length, Height };
bool CheckPlotSize(Session& s, Derive derive);
// What `convert` asked for instead of the keys; false (refused) when a size is more than
// the plotter takes.
bool ApplyPlotRequest(Session& s);
// F1 without the file name: the plot scale and offsets and the port in use.
void AcceptPlotArithmetic(Session& s);

}  // namespace orfiles
