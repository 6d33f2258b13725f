/*
 * Keeps one slot for each of five modes and one service for closing a window, so that this layer
 * can call procedures of the windows above it without including them. Registering fills a slot and
 * the lookup hands out a copy.
 */
#include "link/station_jobs.h"

#include <algorithm>
#include <array>

namespace {

struct Work_Row {
    qint32 mode;
    Station_Work work;
};

// Built at the first call, so it is ready even for a registration made during static
// initialisation.
std::array<Work_Row, 5>& Jobs() {
    static std::array<Work_Row, 5> jobs = {{
        {Mode_MomentanWert, {}},
        {Mode_MittelWert, {}},
        {Mode_LastMittelWert, {}},
        {Mode_RohWert, {}},
        {Mode_ONOFFWert, {}},
    }};
    return jobs;
}

Work_Row* Job(qint32 mode) {
    auto& jobs = Jobs();
    const auto found = std::find_if(jobs.begin(), jobs.end(),
                                    [mode](const Work_Row& job) { return job.mode == mode; });
    return found == jobs.end() ? nullptr : &*found;
}

} // namespace

bool Register_Station_Work(qint32 mode, Station_Work work) {
    Work_Row* job = Job(mode);
    if (!job)
        return false;
    job->work = std::move(work);
    return true;
}

Station_Work Station_Work_For(qint32 mode) {
    const Work_Row* job = Job(mode);
    return job ? job->work : Station_Work();
}

Service<Close_Window_Fn>& Close_Window_Service() {
    static Service<Close_Window_Fn> service;
    return service;
}

// Does nothing while no closer is registered.
void Close_Calling_Window(QWidget* window, qint32 value) {
    if (const Close_Window_Fn service = Close_Window_Service().get())
        service(window, value);
}
