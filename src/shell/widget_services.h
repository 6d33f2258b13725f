#pragma once

// Fills the platform services with the real widgets: message boxes, help, file dialogs.
void Install_Widget_Services();
