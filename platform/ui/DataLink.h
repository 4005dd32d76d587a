#pragma once

#include <QString>
#include <functional>

#include "db/DataSource.h"

namespace plat {

class DataSet;
class Field;

// Binds a control to one field of a data source and hands it the source's
// notifications.
class DataLink {
  public:
    using Listener = std::function<void(DataEvent event, Field* field)>;

    explicit DataLink(Listener listener) : listener_(std::move(listener)) {}
    ~DataLink() { setDataSource(nullptr); }
    DataLink(const DataLink&) = delete;
    DataLink& operator=(const DataLink&) = delete;

    DataSource* dataSource() const { return source_; }
    void setDataSource(DataSource* source);
    const QString& fieldName() const { return fieldName_; }
    void setFieldName(const QString& name) { fieldName_ = name; }

    DataSet* dataSet() const;
    // The bound field when the dataset is open and has it; else null.
    Field* field() const;
    bool active() const;
    // Puts the dataset in edit (or keeps insert) state; false when it cannot.
    bool edit();
    bool canModify() const;

  private:
    Listener listener_;
    DataSource* source_ = nullptr;
    int key_ = 0;
    QString fieldName_;
};

}  // namespace plat
