// The window framework: an application object with a message loop and a
// one-message step, one form with a progress bar, push buttons and labels,
// timers, the message box and the folder dialog. Two back ends (console,
// and GUI where built) sit behind these operations; the progress window,
// the generation run and the failure report are written against them.
#pragma once

#include <functional>
#include <string>

#include "support/calendar_time.h"

namespace scrivane {

struct TApplication;
struct TForm;
struct TControl;
struct TTimer;

using Action = std::function<void()>;

TApplication* CreateApplication(const std::string& caption);
TApplication* Application();  // none before CreateApplication
// Shows the forms, handles messages until the quit message was taken, then
// releases the application with its forms.
void RunApplication(TApplication* app);
// Takes one waiting message without waiting; false when none was waiting.
bool ProcessOneMessage(TApplication* app);
// Handles every waiting message.
void ProcessPendingMessages();
void PostQuitMessage(int exit_code);

TForm* CreateForm(TApplication* owner, const std::string& caption);
TControl* CreateProgressBar(TForm* form);
TControl* CreateButton(TForm* form, const std::string& caption);
TControl* CreateLabel(TForm* form, const std::string& text);

void SetSize(TControl* control, int width, int height);
void PlaceDown(TControl* control);
void PlaceRight(TControl* control);
void GrowFormToRightEdge(TControl* control);
void GrowFormToBottomEdge(TControl* control);
void SetText(TControl* control, const std::string& text);
void SetFormText(TForm* form, const std::string& text);
std::string ControlText(const TControl* control);
void SetClickAction(TControl* button, Action action);
int ProgressPosition(const TControl* bar);
void SetProgressPosition(TControl* bar, int position);
void Press(TControl* button);
void SetUserResizable(TForm* form, bool resizable);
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

TTimer* CreateTimer(TApplication* owner, int interval_ms);
void SetTickAction(TTimer* timer, Action action);
void EnableTimer(TTimer* timer, bool enabled);

TCalendarTime LocalNow();

// Message box with the error icon (standard error on the console).
void ShowMessageBox(const std::string& text);
// The folder-selection dialog; false when cancelled.
bool ChooseFolder(const std::string& title, std::string& path);

}  // namespace scrivane
