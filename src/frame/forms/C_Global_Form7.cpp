#include "frame/forms/C_Global_Form7.h"

#include "db/DataSet.h"

namespace forms {

TCF_Global_Form7::TCF_Global_Form7(QWidget* owner) : TF_Global_Form(owner) {
    setKeyPreview(true);
}

void TCF_Global_Form7::SetFlagField(plat::DataSet& dataSet, const QStringList& fields,
                                    const plat::ProviderFlags& flags) {
    for (const QString& name : fields) {
        plat::Field& f = dataSet.fieldByName(name);
        f.providerFlags() = flags;
        f.setRequired(false);
    }
}

void TCF_Global_Form7::SetFlagKey(plat::DataSet& dataSet, const QStringList& keys) {
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        plat::Field& f = dataSet.field(i);
        const bool key = keys.contains(f.fieldName(), Qt::CaseInsensitive);
        if (key) {
            f.providerFlags() = {.inUpdate = true, .inWhere = true, .inKey = true};
        } else {
            f.providerFlags().inWhere = false;
        }
    }
}

void TCF_Global_Form7::FormKeyPress(QChar& key) {
    enterAsTab(*this, key, false);
}

}  // namespace forms
