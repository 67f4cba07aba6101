; The Windows installer, Pelko-VERSION-setup.exe, made by scripts/package-windows.sh with
;   makensis -DVERSION=1.0 -DVERSION4=1.0.0.0 -DSTAGE=DIR -DSIZE_KB=N -DFILES=files.nsh
;            -DUNFILES=unfiles.nsh -DICON=pelko.ico -DOUTFILE=Pelko-VERSION-setup.exe pelko.nsi
; STAGE holds what the zip holds (without its mark "portable"), SIZE_KB their size; FILES and
; UNFILES install and remove exactly those files.
;
; For the player alone, without administrator rights: into %LOCALAPPDATA%\Programs\Pelko, with
; a Start menu entry (and, when the player asks for it, one on the desktop), an entry among
; the installed programs and "Open with" for .sav files, all under HKEY_CURRENT_USER. The
; uninstaller takes all of it away again and leaves the player's backups
; (%LOCALAPPDATA%\Pelko\Sicherungen) and settings alone, and says so. A Pelko still running
; is asked to be closed first, by either.

Target amd64-unicode
Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pelko"
; "Open with": Pelko offers itself for .sav files, but never becomes their default program:
; other games keep their savegames in .sav files too.
!define APP_KEY "Software\Classes\Applications\pelko.exe"
!define OPEN_WITH_KEY "Software\Classes\.sav\OpenWithList"

Name "Pelko"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Pelko"
; Installing again finds the earlier installation and updates it in place.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Pelko ${VERSION}"
VIProductVersion "${VERSION4}"  ; four numbers
VIAddVersionKey /LANG=0 "ProductName" "Pelko"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "Pelko ${VERSION} Setup"
VIAddVersionKey /LANG=0 "LegalCopyright" "GPL-3.0-or-later"

!include "MUI2.nsh"
!include "LogicLib.nsh"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; Installing for the player alone replaces no file of the system and needs no restart: the
; welcome page says what it does instead of the stock text about both.
!define MUI_WELCOMEPAGE_TEXT "$(WELCOME_TEXT)"
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\pelko.exe"
; The finish page offers the text in the installer's language.
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\$(README_FILE)"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
; The uninstaller says what it keeps.
!define MUI_UNCONFIRMPAGE_TEXT_TOP "$(UNINSTALL_TEXT)"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one for every system that speaks neither: as Pelko itself does,
; English for every language but German.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"
LangString README_FILE ${LANG_GERMAN} "LIESMICH.txt"
LangString README_FILE ${LANG_ENGLISH} "README.txt"
LangString WELCOME_TEXT ${LANG_GERMAN} "Dieser Assistent installiert Pelko ${VERSION}, den Editor für Spielstände von Cultures, nur für Sie und ohne Administratorrechte.$\r$\n$\r$\nKlicken Sie auf Weiter, um fortzufahren."
LangString WELCOME_TEXT ${LANG_ENGLISH} "This wizard installs Pelko ${VERSION}, the editor for savegames of Cultures, for you alone and without administrator rights.$\r$\n$\r$\nClick Next to continue."
LangString PELKO_SECTION ${LANG_GERMAN} "Pelko"
LangString PELKO_SECTION ${LANG_ENGLISH} "Pelko"
LangString DESKTOP_SECTION ${LANG_GERMAN} "Verknüpfung auf dem Desktop"
LangString DESKTOP_SECTION ${LANG_ENGLISH} "Shortcut on the desktop"
LangString PELKO_RUNNING ${LANG_GERMAN} "Pelko läuft noch. Bitte schließen Sie Pelko und klicken Sie auf Wiederholen."
LangString PELKO_RUNNING ${LANG_ENGLISH} "Pelko is still running. Please close Pelko and click Retry."
LangString UNINSTALL_TEXT ${LANG_GERMAN} "Pelko wird aus dem folgenden Ordner entfernt. Ihre Sicherungen in $LOCALAPPDATA\Pelko\Sicherungen und Ihre Einstellungen (HKEY_CURRENT_USER\Software\pelko) bleiben erhalten."
LangString UNINSTALL_TEXT ${LANG_ENGLISH} "Pelko will be removed from the following folder. Your backups in $LOCALAPPDATA\Pelko\Sicherungen and your settings (HKEY_CURRENT_USER\Software\pelko) are kept."

; Waits until no program of Pelko in $INSTDIR is running: Windows does not let a running
; program be replaced or removed, and the stock message about a file that cannot be
; overwritten tells the player nothing. A program that cannot be opened for writing is taken
; for a running one. Silently, no one can close it: the installation ends instead.
!macro PelkoRunning FILE RESULT
    ${If} ${FileExists} "${FILE}"
        ClearErrors
        FileOpen $0 "${FILE}" a
        ${If} ${Errors}
            StrCpy ${RESULT} "running"
        ${Else}
            FileClose $0
        ${EndIf}
    ${EndIf}
!macroend
!macro WaitForPelkoClosed UN
Function ${UN}WaitForPelkoClosed
    Push $0
    Push $1
    ${Do}
        StrCpy $1 ""
        !insertmacro PelkoRunning "$INSTDIR\pelko.exe" $1
        !insertmacro PelkoRunning "$INSTDIR\pelko-cli.exe" $1
        ${If} $1 == ""
            ${Break}
        ${EndIf}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(PELKO_RUNNING)" /SD IDCANCEL IDRETRY retry
        Abort
        retry:
    ${Loop}
    Pop $1
    Pop $0
FunctionEnd
!macroend
!insertmacro WaitForPelkoClosed ""
!insertmacro WaitForPelkoClosed "un."

Section "!$(PELKO_SECTION)" PelkoSection
    SectionIn RO
    SetShellVarContext current
    Call WaitForPelkoClosed
    SetOutPath "$INSTDIR"
    SetOverwrite on
    !include "${FILES}"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; Started from the Start menu, Pelko runs in the player's Documents folder, not in its own
    ; (which holds no savegame): the shortcut's working folder is where SetOutPath points.
    SetOutPath "$DOCUMENTS"
    CreateShortcut "$SMPROGRAMS\Pelko.lnk" "$INSTDIR\pelko.exe" "" "$INSTDIR\pelko.exe" 0
    SetOutPath "$INSTDIR"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Pelko"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Pelko"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\pelko.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}

    WriteRegStr HKCU "${APP_KEY}" "FriendlyAppName" "Pelko"
    WriteRegStr HKCU "${APP_KEY}\DefaultIcon" "" "$INSTDIR\pelko.exe,0"
    WriteRegStr HKCU "${APP_KEY}\shell\open\command" "" '"$INSTDIR\pelko.exe" "%1"'
    WriteRegStr HKCU "${APP_KEY}\SupportedTypes" ".sav" ""
    WriteRegStr HKCU "${OPEN_WITH_KEY}\pelko.exe" "" ""
    ; Explorer reads its lists of programs afresh.
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

; Off unless the player ticks it.
Section /o "$(DESKTOP_SECTION)" DesktopSection
    SetShellVarContext current
    SetOutPath "$DOCUMENTS"
    CreateShortcut "$DESKTOP\Pelko.lnk" "$INSTDIR\pelko.exe" "" "$INSTDIR\pelko.exe" 0
    SetOutPath "$INSTDIR"
SectionEnd

Section "Uninstall"
    SetShellVarContext current
    Call un.WaitForPelkoClosed
    !include "${UNFILES}"
    Delete "$INSTDIR\uninstall.exe"
    ; Only when empty: whatever else the player put there stays.
    RMDir "$INSTDIR"

    Delete "$SMPROGRAMS\Pelko.lnk"
    Delete "$DESKTOP\Pelko.lnk"

    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    DeleteRegKey HKCU "${APP_KEY}"
    DeleteRegKey HKCU "${OPEN_WITH_KEY}\pelko.exe"
    ; The keys of .sav only if nothing else (another game, the player's choice) is in them.
    DeleteRegKey /ifnosubkeys /ifnovalues HKCU "${OPEN_WITH_KEY}"
    DeleteRegKey /ifnosubkeys /ifnovalues HKCU "Software\Classes\.sav"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
