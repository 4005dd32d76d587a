#pragma once

#include <functional>
#include <vector>

namespace plat {

class DataSet;
class Field;

// What a dataset tells the controls and details linked to it.
enum class DataEvent {
    Opened,  // rows fetched
    Closed,
    StateChanged,  // browse, edit, insert…
    Scrolled,      // another row became current
    DataChanged,   // rows changed as a whole (post, delete, cancel, refresh)
    RowsFetched,   // more rows of the result arrived, after the others
    FieldChanged,  // one field of the current row changed (field given)
    UpdateRecord,  // about to post: controls write what is being typed
};

// Links a dataset to data-aware controls and to detail queries. Listeners
// are plain callbacks, so an exception from one reaches the code that made
// the dataset move.
class DataSource {
  public:
    using Listener = std::function<void(DataEvent, Field*)>;

    DataSource() = default;
    explicit DataSource(DataSet* dataSet) { setDataSet(dataSet); }
    ~DataSource();
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    DataSet* dataSet() const { return dataSet_; }
    void setDataSet(DataSet* dataSet);
    // A disabled source passes nothing on; switched on again, it tells its
    // listeners to show the dataset afresh, as the old EnableControls did.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // Returns a key to remove the listener with. `gone` runs when the source
    // is destroyed first, so a control that outlives it lets go of it.
    int listen(Listener listener, std::function<void()> gone = {});
    void unlisten(int key);

    // Called by the dataset.
    void notify(DataEvent event, Field* field);
    void dataSetGone() { dataSet_ = nullptr; }

  private:
    DataSet* dataSet_ = nullptr;
    bool enabled_ = true;
    bool missedReopen_ = false;  // opened or closed while disabled
    int nextKey_ = 1;
    struct Entry {
        int key;
        Listener listener;
        std::function<void()> gone;
    };
    std::vector<Entry> listeners_;
};

}  // namespace plat
