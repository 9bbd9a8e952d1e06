// The back-end-independent half of the window framework: the objects and
// their geometry, the message queue, the timers and the message loop.
//
// Messages are kept in one queue per application. The one-message step first
// collects what the back end saw the user do and the ticks of timers that
// are due, then takes the oldest message. Actions run inside that dispatch
// and may call the step again (the generation run does, so that a Cancel
// press reaches it).
//
// A loop that would wait for a press nobody can give closes the main form
// instead: when the back end says nobody can act and every enabled timer has
// had a tick that changed nothing since the last change (so its next tick
// would change nothing either), the wait would never end.
#include "ui/window.h"

#include <deque>

#include "support/platform.h"
#include "ui/window_backend.h"

namespace scrivane {

// A message of the application's queue (declared outside an unnamed
// namespace, as TApplication holds them).
enum class MessageKind { Quit, Close, Click, Tick };

// One queue entry. Kind decides which other field counts: Form for Close, Button for Click, Timer
// for Tick, ExitCode for Quit. The pointers do not own their objects, which must still exist when
// the message is dispatched.
struct Message {
  MessageKind Kind = MessageKind::Quit;
  TForm* Form = nullptr;
  TControl* Button = nullptr;
  TTimer* Timer = nullptr;
  int ExitCode = 0;
};

// Owns the forms and timers; pointers handed to callers stay valid as long as this object does.
// Running is set while RunApplication is in its loop and lets repaints through to the back end.
// Terminated is set when a Quit message is dispatched and ends the loop.
struct TApplication {
  std::string Caption;
  bool Running = false;
  bool Terminated = false;
  int ExitCode = 0;
  std::vector<std::unique_ptr<TForm>> Forms;
  std::vector<std::unique_ptr<TTimer>> Timers;
  std::deque<Message> Queue;
  // Counts every change of visible state, actions and timers.
  uint64_t Changes = 0;
  // How many actions are running right now (nested dispatch).
  int ActionDepth = 0;
};

namespace {

std::unique_ptr<TApplication>& AppSlot() {
  static std::unique_ptr<TApplication> app;
  return app;
}

Action& PendingHook() {
  static Action hook;
  return hook;
}

// Raising the counter also makes idle timers count as able to act again, because their IdleAt no
// longer equals it.
void Touch(TApplication* app) {
  if (app) ++app->Changes;
}

void Repaint(TForm* form) {
  // The change is counted before the Running test, so that changes made before the form is shown
  // count too.
  Touch(form->Owner);
  if (form->Owner && form->Owner->Running) {
    WindowBackend& backend = CurrentWindowBackend();
    if (backend.Repaint) backend.Repaint(*form);
  }
}

// Runs a copy of the action: it may replace itself while it runs.
void RunAction(TApplication* app, const Action& action) {
  if (!action) return;
  Action copy = action;
  // A depth above 0 tells QueueUserEvents that an action is in progress, which changes what an
  // interrupt means.
  if (app) ++app->ActionDepth;
  copy();
  if (app) --app->ActionDepth;
}

TControl* FirstButton(const TApplication* app) {
  TForm* form = MainForm(app);
  if (!form) return nullptr;
  for (const auto& c : form->Controls)
    if (c->Kind == ControlKind::Button) return c.get();
  return nullptr;
}

// With no form, Form stays null, and Dispatch accepts that as a request to close as well.
void QueueClose(TApplication* app) {
  Message m;
  m.Kind = MessageKind::Close;
  m.Form = MainForm(app);
  app->Queue.push_back(m);
}

void QueueUserEvents(TApplication* app, const std::vector<UserEvent>& events) {
  for (UserEvent e : events) {
    // An interrupt during a running action acts as a press of the first button, so the action's
    // own message steps can deliver it; at other times it closes the main form. A press is dropped
    // when the main form has no button.
    bool press = e == UserEvent::PressButton || (e == UserEvent::Interrupt && app->ActionDepth > 0);
    if (!press) {
      QueueClose(app);
      continue;
    }
    if (TControl* button = FirstButton(app)) {
      Message m;
      m.Kind = MessageKind::Click;
      m.Button = button;
      app->Queue.push_back(m);
    }
  }
}

void QueueDueTicks(TApplication* app) {
  int64_t now = CurrentWindowBackend().NowMs();
  for (auto& t : app->Timers) {
    // A timer has at most one tick waiting in the queue, so a slow action does not pile them up.
    if (!t->Enabled || t->TickQueued || now < t->DueMs) continue;
    t->TickQueued = true;
    // The next due time counts from now, not from the missed one: with interval 100, due at 1000
    // and looked at in 1350, one tick is queued and the next is due at 1450.
    t->DueMs = now + t->Interval;
    Message m;
    m.Kind = MessageKind::Tick;
    m.Timer = t.get();
    app->Queue.push_back(m);
  }
}

void Dispatch(TApplication* app, const Message& m) {
  switch (m.Kind) {
    case MessageKind::Quit:
      app->Terminated = true;
      app->ExitCode = m.ExitCode;
      break;
    case MessageKind::Close:
      // Closing posts a Quit message instead of ending at once, so messages already waiting are
      // still handled before it.
      if (m.Form == nullptr || m.Form == MainForm(app)) PostQuitMessage(0);
      break;
    case MessageKind::Click:
      RunAction(app, m.Button->Click);
      break;
    case MessageKind::Tick: {
      TTimer* t = m.Timer;
      // Cleared before the action runs, so that a message step inside the action can queue this
      // timer's next tick.
      t->TickQueued = false;
      // The timer may have been disabled after this tick was queued; the tick is then dropped.
      if (!t->Enabled) break;
      uint64_t before = app->Changes;
      RunAction(app, t->Tick);
      // Remembers the count at which the tick did nothing. If Changes is 7 before and after, the
      // timer is idle until something raises it to 8.
      if (app->Changes == before) t->IdleAt = before;
      break;
    }
  }
}

// True while some enabled timer may still start something.
bool AnyTimerMayAct(const TApplication* app) {
  for (const auto& t : app->Timers)
    if (t->Enabled && t->IdleAt != app->Changes) return true;
  return false;
}

// Milliseconds until the next enabled timer is due; -1 when none is enabled.
int NextTimerWait(const TApplication* app) {
  int64_t now = CurrentWindowBackend().NowMs();
  int64_t best = -1;
  for (const auto& t : app->Timers) {
    if (!t->Enabled) continue;
    // An overdue timer yields 0, since a negative wait would look like the -1 for no enabled
    // timer.
    int64_t wait = t->DueMs > now ? t->DueMs - now : 0;
    if (best < 0 || wait < best) best = wait;
  }
  return static_cast<int>(best);
}

TControl* AddControl(TForm* form, ControlKind kind, const std::string& text, int width,
                     int height) {
  auto control = std::make_unique<TControl>();
  control->Kind = kind;
  control->Form = form;
  // The index is the control's place in the form's list; PreviousControl relies on it to find the
  // neighbour for PlaceDown and PlaceRight.
  control->Index = static_cast<int>(form->Controls.size());
  control->Text = text;
  control->Left = form->Margin;
  control->Top = form->Margin;
  control->Width = width;
  control->Height = height;
  form->Controls.push_back(std::move(control));
  Repaint(form);
  return form->Controls.back().get();
}

const TControl* PreviousControl(const TControl* c) {
  if (c->Index == 0) return nullptr;
  return c->Form->Controls[static_cast<size_t>(c->Index - 1)].get();
}

}  // namespace

TApplication* CreateApplication(const std::string& caption) {
  auto app = std::make_unique<TApplication>();
  app->Caption = caption;
  // Replacing the slot's content destroys an earlier application with its forms and timers, so
  // pointers into it become invalid.
  AppSlot() = std::move(app);
  return AppSlot().get();
}

TApplication* Application() {
  return AppSlot().get();
}

void RunApplication(TApplication* app) {
  if (!app) return;
  WindowBackend& backend = CurrentWindowBackend();
  app->Running = true;
  if (backend.Show) backend.Show(*app);
  while (!app->Terminated) {
    // The queue is emptied, one message per round, before the loop considers waiting.
    if (ProcessOneMessage(app)) continue;
    if (!backend.UserCanAct() && !AnyTimerMayAct(app)) {
      // The close request ends the loop in two further steps: the Close message posts Quit, and
      // Quit sets Terminated.
      QueueClose(app);
      continue;
    }
    std::vector<UserEvent> events;
    backend.WaitForUser(NextTimerWait(app), events);
    QueueUserEvents(app, events);
  }
  if (backend.Hide) backend.Hide(*app);
  app->Running = false;
  // The slot owns the application, so app and the form, control and timer pointers obtained from
  // it must not be used after this.
  if (AppSlot().get() == app) AppSlot().reset();
}

bool ProcessOneMessage(TApplication* app) {
  if (!app) return false;
  std::vector<UserEvent> events;
  // A wait of 0 just collects what has already happened. User events are queued ahead of ticks
  // that fall due in the same step.
  CurrentWindowBackend().WaitForUser(0, events);
  QueueUserEvents(app, events);
  QueueDueTicks(app);
  if (app->Queue.empty()) return false;
  // The message is copied and removed before dispatch, because its action may call this function
  // again and change the queue.
  Message m = app->Queue.front();
  app->Queue.pop_front();
  Dispatch(app, m);
  return true;
}

void ProcessPendingMessages() {
  if (PendingHook()) {
    // The hook runs from a copy, so it may replace or clear itself through SetPendingMessagesHook.
    Action hook = PendingHook();
    hook();
  }
  while (ProcessOneMessage(Application())) {
  }
}

void PostQuitMessage(int exit_code) {
  TApplication* app = Application();
  if (!app) return;
  Message m;
  m.Kind = MessageKind::Quit;
  m.ExitCode = exit_code;
  app->Queue.push_back(m);
  Touch(app);
}

bool ApplicationTerminated(const TApplication* app) {
  return app && app->Terminated;
}
int ApplicationExitCode(const TApplication* app) {
  return app ? app->ExitCode : 0;
}

TForm* CreateForm(TApplication* owner, const std::string& caption) {
  auto form = std::make_unique<TForm>();
  form->Owner = owner;
  form->Caption = caption;
  form->Margin = kWindowMargin;
  // The plain pointer stays valid after the move: growth of the vector moves the owning pointers,
  // not the forms.
  TForm* result = form.get();
  owner->Forms.push_back(std::move(form));
  Touch(owner);
  return result;
}

// The main form is the first one created; its closing ends the program loop and its first button
// receives the presses.
TForm* MainForm(const TApplication* app) {
  if (!app || app->Forms.empty()) return nullptr;
  return app->Forms.front().get();
}

TControl* CreateProgressBar(TForm* form) {
  return AddControl(form, ControlKind::ProgressBar, "", 300, 20);
}
TControl* CreateButton(TForm* form, const std::string& caption) {
  return AddControl(form, ControlKind::Button, caption, 64, 22);
}
TControl* CreateLabel(TForm* form, const std::string& text) {
  return AddControl(form, ControlKind::Label, text, 64, 22);
}

void SetSize(TControl* control, int width, int height) {
  // A width or height of 0 or less leaves that dimension as it was.
  if (width > 0) control->Width = width;
  if (height > 0) control->Height = height;
  Repaint(control->Form);
}

// Changes just the top edge: below a control with top 8 and height 20, a margin of 8 gives 36. The
// form's first control has no predecessor and stays where it is.
void PlaceDown(TControl* control) {
  if (const TControl* prev = PreviousControl(control))
    control->Top = prev->Top + prev->Height + control->Form->Margin;
  Repaint(control->Form);
}

void PlaceRight(TControl* control) {
  if (const TControl* prev = PreviousControl(control)) {
    control->Left = prev->Left + prev->Width + control->Form->Margin;
    control->Top = prev->Top;
  }
  Repaint(control->Form);
}

// Uses the control's present position and size, so place and size it first. Left 8, width 300 and
// margin 8 ask for 316.
void GrowFormToRightEdge(TControl* control) {
  TForm* form = control->Form;
  int width = control->Left + control->Width + form->Margin;
  // The first call replaces the initial width even if that shrinks the form; later calls can just
  // widen it.
  if (!form->WidthGrown || width > form->ClientWidth) form->ClientWidth = width;
  form->WidthGrown = true;
  Repaint(form);
}

void GrowFormToBottomEdge(TControl* control) {
  TForm* form = control->Form;
  int height = control->Top + control->Height + form->Margin;
  if (!form->HeightGrown || height > form->ClientHeight) form->ClientHeight = height;
  form->HeightGrown = true;
  Repaint(form);
}

void SetText(TControl* control, const std::string& text) {
  control->Text = text;
  Repaint(control->Form);
}

std::string ControlText(const TControl* control) {
  return control->Text;
}
std::string FormText(const TForm* form) {
  return form->Caption;
}

void SetClickAction(TControl* button, Action action) {
  button->Click = std::move(action);
  Touch(button->Form->Owner);
}

int ProgressPosition(const TControl* bar) {
  return bar->Position;
}

void SetProgressPosition(TControl* bar, int position) {
  bar->Position = position < 0 ? 0 : (position > 100 ? 100 : position);
  Repaint(bar->Form);
}

// Runs the click action at once on the caller's stack, without going through the queue.
void Press(TControl* button) {
  if (button->Kind != ControlKind::Button) return;
  Touch(button->Form->Owner);
  RunAction(button->Form->Owner, button->Click);
}

void SetUserResizable(TForm* form, bool resizable) {
  form->Resizable = resizable;
  if (resizable) {
    form->MinWidth = form->MinHeight = form->MaxWidth = form->MaxHeight = 0;
  } else {
    // Equal minimum and maximum pin the form to its present outer size, so call this after the
    // form has grown around its controls; later growth does not update the limits.
    form->MinWidth = form->MaxWidth = OuterWidth(form);
    form->MinHeight = form->MaxHeight = OuterHeight(form);
  }
  Repaint(form);
}

bool UserResizable(const TForm* form) {
  return form->Resizable;
}

int OuterWidth(const TForm* form) {
  return form->ClientWidth + CurrentWindowBackend().FrameWidth;
}
int OuterHeight(const TForm* form) {
  return form->ClientHeight + CurrentWindowBackend().FrameHeight;
}
int ClientWidth(const TForm* form) {
  return form->ClientWidth;
}
int ClientHeight(const TForm* form) {
  return form->ClientHeight;
}
int FormLeft(const TForm* form) {
  return form->Left;
}
int FormTop(const TForm* form) {
  return form->Top;
}
void SetLeft(TForm* form, int left) {
  form->Left = left;
  Repaint(form);
}
void SetTop(TForm* form, int top) {
  form->Top = top;
  Repaint(form);
}
int ControlLeft(const TControl* c) {
  return c->Left;
}
int ControlTop(const TControl* c) {
  return c->Top;
}
int ControlWidth(const TControl* c) {
  return c->Width;
}
int ControlHeight(const TControl* c) {
  return c->Height;
}
int ScreenWidth() {
  return CurrentWindowBackend().ScreenWidth;
}
int ScreenHeight() {
  return CurrentWindowBackend().ScreenHeight;
}

TTimer* CreateTimer(TApplication* owner, int interval_ms) {
  auto timer = std::make_unique<TTimer>();
  timer->Owner = owner;
  // An interval of 0 or less becomes 1000 milliseconds.
  timer->Interval = interval_ms > 0 ? interval_ms : 1000;
  TTimer* result = timer.get();
  owner->Timers.push_back(std::move(timer));
  Touch(owner);
  return result;
}

void SetTickAction(TTimer* timer, Action action) {
  timer->Tick = std::move(action);
  Touch(timer->Owner);
}

void EnableTimer(TTimer* timer, bool enabled) {
  // The countdown starts on the change from disabled to enabled; enabling a timer that already
  // runs does not postpone its tick.
  if (enabled && !timer->Enabled) timer->DueMs = CurrentWindowBackend().NowMs() + timer->Interval;
  timer->Enabled = enabled;
  Touch(timer->Owner);
}

bool TimerEnabled(const TTimer* timer) {
  return timer->Enabled;
}
int TimerInterval(const TTimer* timer) {
  return timer->Interval;
}

// An empty action removes the hook, as ProcessPendingMessages tests it before calling.
void SetPendingMessagesHook(Action hook) {
  PendingHook() = std::move(hook);
}

}  // namespace scrivane
