#pragma once

#include <QString>

namespace registry {

// The document check components the entity screens drop on a form: set the
// document as typed (with or without its punctuation), read its validity.
// The document stays text, so leading zeros are never lost.
class TCheckCPF {
  public:
    void setCPF(const QString& cpf) { cpf_ = cpf; }
    QString CPF() const { return cpf_; }
    bool valido() const;

  private:
    QString cpf_;
};

class TCheckCGC {
  public:
    void setCGC(const QString& cgc) { cgc_ = cgc; }
    QString CGC() const { return cgc_; }
    bool valido() const;

  private:
    QString cgc_;
};

}  // namespace registry
