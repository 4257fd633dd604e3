#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace veltrano::app {
class Controller;
}

namespace veltrano::handhistory {

// The dialog `ImportDialog` of File > Import hand histories: the user picks files or a folder
// (`chooseFilesButton`, `chooseFolderButton`), follows the import the controller runs
// (`progressText`, `progressBar` by the bytes read, `cancelButton`) and reads at its end what it
// did (`summaryText`, `closeButton`). It shows itself whenever an import begins; closing it
// while an import runs cancels the import.
class ImportDialog final : public QDialog {
    Q_OBJECT

public:
    explicit ImportDialog(app::Controller& controller, QWidget* parent = nullptr);

    // File > Import hand histories: shows the import under way, else offers a new one.
    void Open();

    void reject() override;

private:
    enum class Stage { Choosing, Running, Done };

    void ChooseFiles();
    void ChooseFolder();
    void Show(Stage stage);
    void ShowProgress();
    void ShowSummary();

    app::Controller& m_controller;
    QLabel* m_intro;
    QLabel* m_progressText;
    QProgressBar* m_progressBar;
    QPlainTextEdit* m_summary;
    QPushButton* m_chooseFiles;
    QPushButton* m_chooseFolder;
    QPushButton* m_cancel;
    QPushButton* m_close;
};

} // namespace veltrano::handhistory
