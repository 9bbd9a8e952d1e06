// The desktop back end of the window framework on FLTK: every form becomes a
// fixed-size Fl_Window at its own position, with an Fl_Progress, Fl_Button
// or label per control at the control's geometry.
//
// The toolkit's callbacks only note what the user did (a button press, the
// title-bar close); the framework's message loop turns those notes into its
// own messages, so timers, actions and nested dispatch behave the same as on
// the console. Waiting is Fl::wait with the framework's timeout, the
// one-message step looks with Fl::check.
#include "ui/window_gui.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <memory>
#include <string>
#include <vector>

#include "support/platform.h"
#include "ui/window_backend.h"

namespace scrivane {

namespace {

// A one-line text label: drawn without the toolkit's "@" symbols and
// shortcut marks, control characters shown as "?", clipped to its box.
struct PlainLabel : Fl_Box {
  // A flat box: each new text is drawn on a cleared background.
  PlainLabel(int x, int y, int w, int h) : Fl_Box(FL_FLAT_BOX, x, y, w, h, nullptr) {}
  std::string Text;
  void draw() override {
    draw_box();
    fl_push_clip(x(), y(), w(), h());
    fl_color(labelcolor());
    fl_font(labelfont(), labelsize());
    fl_draw(Text.c_str(), x(), y(), w(), h(), FL_ALIGN_LEFT | FL_ALIGN_INSIDE, nullptr, 0);
    fl_pop_clip();
  }
};

std::string OneLine(const std::string& text) {
  std::string line = text;
  for (char& c : line) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127) c = '?';
  }
  return line;
}

struct ShownForm {
  TForm* Form = nullptr;
  int Left = 0, Top = 0;              // the form's position when it was last placed
  std::unique_ptr<Fl_Window> Window;  // owns the widgets
  std::vector<Fl_Widget*> Widgets;    // one per control, in creation order
};

struct GuiState {
  std::vector<ShownForm> Forms;
  std::vector<UserEvent> Events;  // noted by the callbacks, taken by WaitForUser
};

GuiState& Gui() {
  static GuiState state;
  return state;
}

void OnButton(Fl_Widget*, void*) {
  Gui().Events.push_back(UserEvent::PressButton);
}

// The window's callback runs for the title-bar close and for Escape; only
// the close is the user's: a form has no cancel key.
void OnWindowClose(Fl_Widget*, void*) {
  if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
  Gui().Events.push_back(UserEvent::CloseWindow);
}

Fl_Widget* MakeWidget(const TControl& c) {
  switch (c.Kind) {
    case ControlKind::ProgressBar: {
      auto* bar = new Fl_Progress(c.Left, c.Top, c.Width, c.Height);
      bar->minimum(0);
      bar->maximum(100);
      bar->selection_color(fl_rgb_color(0, 120, 215));
      return bar;
    }
    case ControlKind::Button: {
      auto* button = new Fl_Button(c.Left, c.Top, c.Width, c.Height);
      button->callback(OnButton);
      return button;
    }
    case ControlKind::Label:
      return new PlainLabel(c.Left, c.Top, c.Width, c.Height);
  }
  return nullptr;
}

void UpdateWidget(Fl_Widget* w, const TControl& c) {
  if (w->x() != c.Left || w->y() != c.Top || w->w() != c.Width || w->h() != c.Height)
    w->resize(c.Left, c.Top, c.Width, c.Height);
  switch (c.Kind) {
    case ControlKind::ProgressBar:
      static_cast<Fl_Progress*>(w)->value(static_cast<float>(c.Position));
      break;
    case ControlKind::Button:
      if (w->label() == nullptr || c.Text != w->label()) w->copy_label(c.Text.c_str());
      break;
    case ControlKind::Label: {
      auto* label = static_cast<PlainLabel*>(w);
      std::string text = OneLine(c.Text);
      if (text != label->Text) {
        label->Text = text;
        label->redraw();
      }
      break;
    }
  }
}

// Brings the window in line with its form: caption, size, fixed size, and
// a widget for every control.
void Sync(ShownForm& shown) {
  TForm& form = *shown.Form;
  Fl_Window& window = *shown.Window;
  // Placed again only when the form moved: a window manager may have put
  // the window elsewhere, and that is not undone on every repaint.
  if (form.Left != shown.Left || form.Top != shown.Top) {
    window.position(form.Left, form.Top);
    shown.Left = form.Left;
    shown.Top = form.Top;
  }
  if (window.label() == nullptr || form.Caption != window.label())
    window.copy_label(form.Caption.c_str());
  if (window.w() != form.ClientWidth || window.h() != form.ClientHeight)
    window.size(form.ClientWidth, form.ClientHeight);
  if (form.Resizable)
    window.size_range(1, 1);
  else
    window.size_range(form.ClientWidth, form.ClientHeight, form.ClientWidth, form.ClientHeight);
  while (shown.Widgets.size() < form.Controls.size()) {
    window.begin();
    shown.Widgets.push_back(MakeWidget(*form.Controls[shown.Widgets.size()]));
    window.end();
  }
  for (size_t i = 0; i < form.Controls.size(); ++i)
    UpdateWidget(shown.Widgets[i], *form.Controls[i]);
}

void ShowForm(TForm& form) {
  ShownForm shown;
  shown.Form = &form;
  shown.Left = form.Left;
  shown.Top = form.Top;
  shown.Window =
      std::make_unique<Fl_Window>(form.Left, form.Top, form.ClientWidth, form.ClientHeight);
  shown.Window->end();
  shown.Window->xclass("scrivane");
  shown.Window->callback(OnWindowClose);
  Sync(shown);
  shown.Window->show();
  Gui().Forms.push_back(std::move(shown));
}

}  // namespace

WindowBackend GuiWindowBackend() {
  WindowBackend b;
  b.Name = "gui";
  b.ShowsWindow = true;
  // The work area of the main screen; without a window manager the whole
  // screen. The frame a window manager adds is not known before the window
  // is shown, so outer sizes are the client sizes.
  b.ScreenWidth = Fl::w();
  b.ScreenHeight = Fl::h();
  b.FrameWidth = 0;
  b.FrameHeight = 0;
  b.Show = [](TApplication& app) {
    Gui() = GuiState();
    // The framework gives the back end its main form: the one window.
    if (TForm* main = MainForm(&app)) ShowForm(*main);
    Fl::flush();
  };
  b.Repaint = [](TForm& form) {
    for (ShownForm& shown : Gui().Forms) {
      if (shown.Form != &form) continue;
      Sync(shown);
      Fl::flush();
    }
  };
  b.Hide = [](TApplication&) {
    Gui() = GuiState();  // deletes the windows with their widgets
    Fl::flush();
  };
  b.WaitForUser = [](int timeout_ms, std::vector<UserEvent>& out) {
    if (timeout_ms == 0)
      Fl::check();
    else if (timeout_ms < 0)
      Fl::wait();
    else
      Fl::wait(timeout_ms / 1000.0);
    GuiState& s = Gui();
    out.insert(out.end(), s.Events.begin(), s.Events.end());
    s.Events.clear();
    // SIGINT or SIGTERM: Cancel while the run works, the close before it.
    if (platform::TakeStopRequest()) out.push_back(UserEvent::Interrupt);
  };
  b.UserCanAct = [] { return !Gui().Forms.empty(); };
  b.NowMs = ConsoleWindowBackend().NowMs;
  return b;
}

}  // namespace scrivane
