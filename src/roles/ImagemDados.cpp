/*
 * Keeps a picture control in step with one column: setDataField registers a listener, and its
 * events lead to mostra, which decodes the current row's bytes afresh.
 */
#include "roles/ImagemDados.h"

#include "db/DataSet.h"
#include "db/Field.h"

namespace roles {

TDBImagem::TDBImagem(const QString& name, QWidget* parent, Decodifica decodifica)
    : plat::Image(name, parent), decodifica_(std::move(decodifica)) {}

TDBImagem::~TDBImagem() {
    if (source_)
        source_->unlisten(escuta_);
}

void TDBImagem::setDataField(plat::DataSource* source, const QString& field) {
    if (source_)
        source_->unlisten(escuta_);
    source_ = source;
    field_ = field;
    escuta_ = source_->listen(
        [this](plat::DataEvent e, plat::Field* f) {
            if (e == plat::DataEvent::UpdateRecord || e == plat::DataEvent::RowsFetched)
                return;
            // A change to another column is ignored, so typing elsewhere does not decode the
            // picture again; a change that names no field still redraws.
            if (e == plat::DataEvent::FieldChanged && f &&
                f->fieldName().compare(field_, Qt::CaseInsensitive) != 0)
                return;
            mostra();
        },
        [this] { source_ = nullptr; });
    mostra();
}

void TDBImagem::mostra() {
    plat::DataSet* ds = source_ ? source_->dataSet() : nullptr;
    plat::Field* f = ds && ds->active() ? ds->findField(field_) : nullptr;
    // An empty set that is being edited has a new row in progress, so its bytes are still shown.
    if (!f || f->isNull() || (ds->isEmpty() && !ds->editing())) {
        setPicture(QImage());
        return;
    }
    setPicture(decodifica_(f->asBytes()));
}

}  // namespace roles
