#include "ui/DataLink.h"

#include "db/DataSet.h"

namespace plat {

void DataLink::setDataSource(DataSource* source) {
    if (source_)
        source_->unlisten(key_);
    source_ = source;
    if (!source_) {
        key_ = 0;
        return;
    }
    key_ = source_->listen(
        [this](DataEvent e, Field* f) {
            if (listener_)
                listener_(e, f);
        },
        [this] {
            source_ = nullptr;
            key_ = 0;
        });
}

DataSet* DataLink::dataSet() const {
    return source_ ? source_->dataSet() : nullptr;
}

bool DataLink::active() const {
    DataSet* ds = dataSet();
    return ds && ds->active();
}

Field* DataLink::field() const {
    if (!active() || fieldName_.isEmpty())
        return nullptr;
    return dataSet()->findField(fieldName_);
}

bool DataLink::canModify() const {
    Field* f = field();
    return f && !f->readOnly() && source_->enabled();
}

bool DataLink::edit() {
    if (!canModify())
        return false;
    DataSet* ds = dataSet();
    if (!ds->editing())
        ds->edit();
    return ds->editing();
}

}  // namespace plat
