#include "ui/DBSpinEdit.h"

#include <QIntValidator>
#include <QKeyEvent>

#include "db/Field.h"

namespace plat {

DBSpinEdit::DBSpinEdit(const QString& name, QWidget* parent) : DBEdit(name, parent) {
    setValidator(new QIntValidator(0, 99999, this));
    setAlignment(Qt::AlignRight);
}

void DBSpinEdit::step(int by) {
    if (isReadOnly() || !link_.edit())
        return;
    setText(QString::number(qBound(minValue, value() + by, maxValue)));
    typed_ = true;
}

void DBSpinEdit::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) {
        step(e->key() == Qt::Key_Up ? increment : -increment);
        return;
    }
    DBEdit::keyPressEvent(e);
}

void DBSpinEdit::store(Field& f) {
    if (text().trimmed().isEmpty())
        f.clear();
    else
        f.setAsInteger(qBound(minValue, value(), maxValue));
}

}  // namespace plat
