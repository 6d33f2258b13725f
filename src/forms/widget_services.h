#pragma once

// Fills the platform services with the real widgets: message boxes, the message pump, help and
// file dialogs. The program's start calls it once, after the application object exists.
void Install_Widget_Services();
