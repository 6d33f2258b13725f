/*
 * Runs three set-up steps in turn; the language reaches only the last.
 */
#include "forms/program_look.h"

#include "forms/drop_down_style.h"
#include "forms/font_text.h"
#include "forms/qt_translation.h"

void Install_Program_Look(const QString& language) {
    Use_Drop_Down_Style();
    Use_Program_Face();
    Load_Qt_Translation(language);
}
