#include "db/DataSource.h"

#include <algorithm>

#include "db/DataSet.h"

namespace plat {

DataSource::~DataSource() {
    setDataSet(nullptr);
    const auto current = std::move(listeners_);
    for (const Entry& e : current) {
        if (e.gone)
            e.gone();
    }
}

void DataSource::setDataSet(DataSet* dataSet) {
    if (dataSet_ == dataSet)
        return;
    if (dataSet_)
        dataSet_->detachSource(this);
    dataSet_ = dataSet;
    if (dataSet_)
        dataSet_->attachSource(this);
}

void DataSource::setEnabled(bool enabled) {
    const bool wasEnabled = enabled_;
    enabled_ = enabled;
    if (!enabled || wasEnabled)
        return;
    // A result closed or opened meanwhile may have other fields: the
    // listeners see it opened (or closed) afresh.
    const bool reopened = missedReopen_;
    missedReopen_ = false;
    if (dataSet_ && dataSet_->active()) {
        if (reopened) {
            notify(DataEvent::Opened, nullptr);
        } else {
            notify(DataEvent::DataChanged, nullptr);
        }
        notify(DataEvent::Scrolled, nullptr);
    } else if (reopened) {
        notify(DataEvent::Closed, nullptr);
    }
}

int DataSource::listen(Listener listener, std::function<void()> gone) {
    listeners_.push_back({nextKey_, std::move(listener), std::move(gone)});
    return nextKey_++;
}

void DataSource::unlisten(int key) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [key](const Entry& l) { return l.key == key; }),
                     listeners_.end());
}

void DataSource::notify(DataEvent event, Field* field) {
    if (!enabled_) {
        if (event == DataEvent::Opened || event == DataEvent::Closed)
            missedReopen_ = true;
        return;
    }
    // A listener may add or remove listeners while it runs.
    const auto current = listeners_;
    for (const Entry& e : current) {
        const bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                            [k = e.key](const Entry& l) { return l.key == k; });
        if (stillThere && e.listener)
            e.listener(event, field);
    }
}

}  // namespace plat
