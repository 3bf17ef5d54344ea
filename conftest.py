"""Every pytest layer of the repository takes the driver's plugin: the exe under test (--exe), the run's
private servers, the games a module starts, and a skipped test counted as failed."""
pytest_plugins = ["morvandel_drive.pytest_plugin"]
