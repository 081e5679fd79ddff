// The few places where the program asks the desktop for something: file
// dialogs, error boxes and opening a document. Tests install their own
// TPlatform to answer them without a person at the screen.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

class QWidget;

struct TOpenFileRequest {
  QString title;   // "Read population file"
  QString filter;  // "Population file (*.pop)"
};

struct TSaveFileRequest {
  QString defaultSuffix;  // "bmp": added to a name typed without extension
  QString filter;         // "Bitmap file (*.bmp)"
  QString lastName;       // offered again: the name chosen at the last save
};

class TPlatform {
 public:
  virtual ~TPlatform() = default;
  // The chosen path, or nothing when the user cancels.
  virtual std::optional<QString> ChooseOpenFile(QWidget* parent, const TOpenFileRequest& request);
  // The chosen path (suffix added where the user typed none), or nothing.
  virtual std::optional<QString> ChooseSaveFile(QWidget* parent, const TSaveFileRequest& request);
  virtual void ShowError(QWidget* parent, const QString& message);
  // Asks the desktop to open a document; false when that failed.
  virtual bool OpenDocument(const QString& path);
  // "Opnieuw beginnen": the seed to restart the random generator with (0
  // offered, the program's own start), or nothing when the user cancels.
  virtual std::optional<uint32_t> AskRestartSeed(QWidget* parent);
};

// The platform in use; the real desktop unless a test installed another.
TPlatform& Platform();
// Installs `platform` (not owned); nullptr brings back the real desktop.
void SetPlatform(TPlatform* platform);
