// The window framework: the application object with its message loop and
// one-message step, forms, progress bar, buttons, labels and timers. One
// object model for every back end (window_backend.h shows it to the user).
#pragma once

#include <functional>
#include <string>

namespace scrivane {

struct TApplication;
struct TForm;
struct TControl;
struct TTimer;

using Action = std::function<void()>;

// The margin every form copies from its application, in pixels.
constexpr int kWindowMargin = 2;

// Creates the application object (releasing one that exists) and chooses
// the back end.
TApplication* CreateApplication(const std::string& caption);
TApplication* Application();  // none before CreateApplication and after RunApplication
// Shows the forms, handles messages until the quit message was taken, then
// releases the application with its forms.
void RunApplication(TApplication* app);
// Takes one waiting message without waiting; false when none was waiting.
// The quit message sets the terminated flag and counts as taken.
bool ProcessOneMessage(TApplication* app);
// Handles every waiting message of the application.
void ProcessPendingMessages();
// Queues the quit message for the application.
void PostQuitMessage(int exit_code);
bool ApplicationTerminated(const TApplication* app);
int ApplicationExitCode(const TApplication* app);

TForm* CreateForm(TApplication* owner, const std::string& caption);
TForm* MainForm(const TApplication* app);  // the first form; none without forms

TControl* CreateProgressBar(TForm* form);
TControl* CreateButton(TForm* form, const std::string& caption);
TControl* CreateLabel(TForm* form, const std::string& text);

void SetSize(TControl* control, int width, int height);
void PlaceDown(TControl* control);
void PlaceRight(TControl* control);
void GrowFormToRightEdge(TControl* control);
void GrowFormToBottomEdge(TControl* control);
void SetText(TControl* control, const std::string& text);
std::string ControlText(const TControl* control);
std::string FormText(const TForm* form);
void SetClickAction(TControl* button, Action action);
int ProgressPosition(const TControl* bar);
// Moves the bar, kept within 0 to 100.
void SetProgressPosition(TControl* bar, int position);
// A mouse-button press and release: runs the button's click action now.
void Press(TControl* button);
void SetUserResizable(TForm* form, bool resizable);
bool UserResizable(const TForm* form);
int OuterWidth(const TForm* form);
int OuterHeight(const TForm* form);
int ClientWidth(const TForm* form);
int ClientHeight(const TForm* form);
int FormLeft(const TForm* form);
int FormTop(const TForm* form);
void SetLeft(TForm* form, int left);
void SetTop(TForm* form, int top);
int ControlLeft(const TControl* c);
int ControlTop(const TControl* c);
int ControlWidth(const TControl* c);
int ControlHeight(const TControl* c);
int ScreenWidth();
int ScreenHeight();

// A timer, disabled until EnableTimer; an interval of 0 or less means 1000.
// Ticks are messages: they run only while messages are being handled.
TTimer* CreateTimer(TApplication* owner, int interval_ms);
void SetTickAction(TTimer* timer, Action action);
void EnableTimer(TTimer* timer, bool enabled);
bool TimerEnabled(const TTimer* timer);
int TimerInterval(const TTimer* timer);

// The folder-selection dialog; false when cancelled.
bool ChooseFolder(const std::string& title, std::string& path);

// Tells the user something that ends the program: the text always goes to
// standard error (as ShowLine writes it, also in quiet mode), and with the desktop back end in
// use it is also shown in the message box, which waits until it is closed.
void ShowMessageBox(const std::string& text);

}  // namespace scrivane
