#pragma once

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <vector>

namespace plat {

class Translator;

// The active user-interface language: 1 Portuguese, 2 Spanish, 3 English.
// Changing it switches every translator linked to it.
class LangDispatcher {
  public:
    ~LangDispatcher();
    int activeLanguage() const { return language_; }
    void setActiveLanguage(int language);

    void link(Translator* t);
    void unlink(Translator* t);

  private:
    int language_ = 1;
    std::vector<Translator*> translators_;
};

// The texts of one form in the three languages: its strings (IDS_0, IDS_1…)
// and the captions and hints of its components, by component name.
class Translator {
  public:
    Translator(LangDispatcher* dispatcher, QWidget* form);
    ~Translator();
    Translator(const Translator&) = delete;
    Translator& operator=(const Translator&) = delete;

    // texts: Portuguese, Spanish, English (missing ones fall back to Portuguese).
    void addString(const QString& id, const QStringList& texts);
    void addCaption(const QString& component, const QStringList& texts);
    void addHint(const QString& component, const QStringList& texts);
    QString str(const QString& id) const;
    // Puts the active language's captions and hints on the components.
    void apply();
    void dispatcherGone() { dispatcher_ = nullptr; }

  private:
    QString pick(const QStringList& texts) const;

    LangDispatcher* dispatcher_;
    QPointer<QWidget> form_;
    QHash<QString, QStringList> strings_;
    QHash<QString, QStringList> captions_;
    QHash<QString, QStringList> hints_;
};

}  // namespace plat
