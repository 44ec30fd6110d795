#pragma once

// Whether a list or a computation on screen still shows what loading it
// again would show: nothing it reads has changed since its last load,
// neither the database file (any program's writes), nor the inputs its page
// names (organization, filter, order), nor today's date. The start-up, a
// resize and a page change load only what has changed; the user's own
// refresh commands always load.

#include "data/databasestamp.h"

#include <QDate>
#include <QVariantList>

#include <optional>

namespace Orven02 {

class LoadedState {
public:
    // Held over one load: the state is forgotten when the load starts and
    // recorded, as it was at the start, when the load ends without an
    // exception.
    class Loading {
    public:
        Loading(LoadedState &state, QVariantList inputs);
        ~Loading();
        Loading(const Loading &) = delete;
        Loading &operator=(const Loading &) = delete;

    private:
        LoadedState &m_state;
        QVariantList m_inputs;
        std::optional<DatabaseStamp> m_stamp;
        QDate m_day;
        int m_exceptions;
    };

    [[nodiscard]] Loading loading(QVariantList inputs) { return Loading(*this, std::move(inputs)); }

    // True when a load with these inputs now would read what the last
    // recorded one did.
    bool isCurrent(const QVariantList &inputs) const;

private:
    bool m_recorded = false;
    QVariantList m_inputs;
    DatabaseStamp m_stamp;
    QDate m_day;
};

} // namespace Orven02
