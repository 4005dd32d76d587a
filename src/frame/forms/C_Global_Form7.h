#pragma once

#include "db/Field.h"
#include "frame/forms/C_Global_Form.h"

namespace plat {
class DataSet;
}

namespace forms {

// A base with two dataset key operations and Enter as Tab.
class TCF_Global_Form7 : public TF_Global_Form {
    Q_OBJECT
  public:
    explicit TCF_Global_Form7(QWidget* owner = nullptr);

    // Each named field gets these provider flags and loses its required mark.
    void SetFlagField(plat::DataSet& dataSet, const QStringList& fields,
                      const plat::ProviderFlags& flags);
    // The key fields take part in update, where and key; the others leave the where.
    void SetFlagKey(plat::DataSet& dataSet, const QStringList& keys);

  protected:
    void FormKeyPress(QChar& key) override;
};

}  // namespace forms
