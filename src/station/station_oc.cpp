#include "station/station_oc.h"

#include "forms/field_binding.h"
#include "platform/cp1252.h"
#include "platform/debug_output.h"
#include "platform/language_texts.h"
#include "platform/program_state.h"
#include "records/channel_tables.h"
#include "records/station_record.h"
#include "station/pages/tmoc1.h"
#include "station/pages/tmoc2.h"

#include <QAbstractButton>
#include <QComboBox>

#include <array>

namespace {

constexpr const char* Time_Mask = "00";
constexpr const char* Range_Mask = "#####0.00";
constexpr std::size_t Half = sizeof(OC_Ausgang);
constexpr const char* Time_Edits[] = {"txtHH", "txtMM", "txtSS"};

constexpr Record_Field Int_At(std::size_t offset) {
    return {offset, sizeof(qint32), Field_Type::Int32};
}

constexpr Record_Field Double_At(std::size_t offset) {
    return {offset, sizeof(double), Field_Type::Double};
}

// The time rows of page 1 by their place in an output's half: start, end, cycle, lead, lag.
constexpr std::size_t Page1_Times[] = {
    offsetof(OC_Ausgang, Start_Zeit), offsetof(OC_Ausgang, Ende_Zeit),
    offsetof(OC_Ausgang, Zykluszeit), offsetof(OC_Ausgang, Vorlauf),
    offsetof(OC_Ausgang, Nachlauf)};
constexpr std::size_t Page2_Times[] = {offsetof(OC_Ausgang, Einschaltverzoegerung),
                                       offsetof(OC_Ausgang, Ausschaltverzoegerung)};

constexpr auto Page1_Bindings = [] {
    std::array<Field_Binding, 2 * (4 + 3 * std::size(Page1_Times) + 1)> rows{};
    std::size_t n = 0;
    for (int k = 0; k < 2; ++k) {
        const std::size_t base = Half * std::size_t(k);
        rows[n++] = {"chkProzess", k, Binding_Kind::Check,
                     Int_At(base + offsetof(OC_Ausgang, Prozess_Aktiv))};
        rows[n++] = {"chkZyklus", k, Binding_Kind::Check,
                     Int_At(base + offsetof(OC_Ausgang, Zyklus_Aktiv))};
        rows[n++] = {"chkError", k, Binding_Kind::Check,
                     Int_At(base + offsetof(OC_Ausgang, Fehler_Aktiv))};
        rows[n++] = {"cbOCKanal", k, Binding_Kind::Combo_Index,
                     Int_At(base + offsetof(OC_Ausgang, Fehler_Kanal))};
        rows[n++] = {"txtVerzoegerung", k, Binding_Kind::Number,
                     Int_At(base + offsetof(OC_Ausgang, Fehler_Verzoegerung)), Time_Mask};
        for (std::size_t r = 0; r < std::size(Page1_Times); ++r)
            for (std::size_t part = 0; part < 3; ++part)
                rows[n++] = {Time_Edits[part], 5 * k + int(r), Binding_Kind::Number,
                             Int_At(base + Page1_Times[r] + sizeof(qint32) * part), Time_Mask};
    }
    return rows;
}();

constexpr auto Page2_Bindings = [] {
    std::array<Field_Binding, 2 * (1 + 3 * std::size(Page2_Times) + 3 * 4)> rows{};
    std::size_t n = 0;
    for (int k = 0; k < 2; ++k) {
        const std::size_t base = Half * std::size_t(k);
        rows[n++] = {"chkBereichAktiv", k, Binding_Kind::Check,
                     Int_At(base + offsetof(OC_Ausgang, Bereich_Aktiv))};
        for (std::size_t d = 0; d < std::size(Page2_Times); ++d)
            for (std::size_t part = 0; part < 3; ++part)
                rows[n++] = {Time_Edits[part], 2 * k + int(d), Binding_Kind::Number,
                             Int_At(base + Page2_Times[d] + sizeof(qint32) * part), Time_Mask};
        for (int r = 0; r < 3; ++r) {
            const std::size_t row =
                base + offsetof(OC_Ausgang, Bereich) + sizeof(OC_Bereich) * std::size_t(r);
            const int i = 3 * k + r;
            rows[n++] = {"cbOCKanal", i, Binding_Kind::Combo_Index,
                         Int_At(row + offsetof(OC_Bereich, Bereich_Kanal))};
            rows[n++] = {"chkOnAusserhalb", i, Binding_Kind::Check,
                         Int_At(row + offsetof(OC_Bereich, Bereich_Ausserhalb))};
            rows[n++] = {"txtMinimum", i, Binding_Kind::Number,
                         Double_At(row + offsetof(OC_Bereich, Bereich_Min)), Range_Mask};
            rows[n++] = {"txtMaximum", i, Binding_Kind::Number,
                         Double_At(row + offsetof(OC_Bereich, Bereich_Max)), Range_Mask};
        }
    }
    return rows;
}();

QString Channel_Item(int c) {
    return QStringLiteral("S%1   ").arg(c + 1, 2, 10, QLatin1Char('0')) +
           Get_Text(Channel_Tables.Channel_Sensor[c]);
}

// Rebuilt with the items the channels have now, on the index it had.
void Refill(QComboBox* list, const QString& first, const QStringList& channels) {
    if (!list)
        return;
    const int kept = list->currentIndex();
    list->clear();
    list->addItem(first);
    list->addItems(channels);
    list->setCurrentIndex(kept < list->count() ? kept : -1);
}

} // namespace

void Fill_cbOCKanal() {
    const QString all =
        Is_German() ? QStringLiteral("alle Kanäle")
                    : Get_Lng_Text(QStringLiteral("DXSTATION"), QStringLiteral("msgText_99"));
    QStringList channels;
    for (int c = 0; c < Channel_Count; ++c)
        channels.append(Channel_Item(c));
    if (TMOC1_Handle)
        for (int k = 0; k < 2; ++k)
            Refill(TMOC1_Handle->Control<QComboBox>(QStringLiteral("cbOCKanal"), k), all, channels);
    if (TMOC2_Handle)
        for (int i = 0; i < 6; ++i)
            Refill(TMOC2_Handle->Control<QComboBox>(QStringLiteral("cbOCKanal"), i),
                   QStringLiteral("---"), channels);
}

void Show_Temp_OC12_Pages() {
    Fill_cbOCKanal();
    const OC_Settings block = Current_Station.OC_Settings;
    if (TMOC1_Handle)
        Show_Fields(*TMOC1_Handle, Page1_Bindings, block);
    if (TMOC2_Handle) {
        Show_Fields(*TMOC2_Handle, Page2_Bindings, block);
        for (int i = 0; i < 6; ++i) {
            const bool outside =
                TMOC2_Handle->Control<QAbstractButton>(QStringLiteral("chkOnAusserhalb"), i)
                    ->isChecked();
            TMOC2_Handle->Control<QAbstractButton>(QStringLiteral("chkOnInnerhalb"), i)
                ->setChecked(!outside);
        }
    }
}

void Read_Temp_OC12_Pages(OC_Settings& block) {
    Run_With_Fault_Line(QStringLiteral("Read_Temp_OC12"), [&block] {
        if (TMOC1_Handle)
            Read_Fields(*TMOC1_Handle, Page1_Bindings, block);
        if (TMOC2_Handle)
            Read_Fields(*TMOC2_Handle, Page2_Bindings, block);
    });
}
