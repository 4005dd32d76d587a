#pragma once

#include <QByteArray>
#include <QImage>
#include <functional>

#include "db/DataSource.h"
#include "ui/Containers.h"

namespace roles {

// A picture bound to a bytea column of a data source: it shows the current
// row's bytes, decoded by the screen's rule, whenever the row or the column
// changes. Bytes that do not decode leave the picture empty.
class TDBImagem : public plat::Image {
  public:
    using Decodifica = std::function<QImage(const QByteArray&)>;
    TDBImagem(const QString& name, QWidget* parent, Decodifica decodifica);
    ~TDBImagem() override;

    void setDataField(plat::DataSource* source, const QString& field);

  private:
    void mostra();

    Decodifica decodifica_;
    plat::DataSource* source_ = nullptr;
    QString field_;
    int escuta_ = 0;
};

}  // namespace roles
